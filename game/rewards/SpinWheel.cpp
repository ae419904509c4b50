/*
 * Loads the wheel's prizes, draws one, turns the wheel to it and pays it out. start() fills
 * prizes_ and _probabilityList in one pass, because the table holds indices into prizes_. Spin()
 * decides the prize before anything moves and keeps it in itemNumber; SpinTheWheel() then animates
 * over many frames and ends by calling GiveReward(), which reads that same itemNumber. The
 * spinning flag guards itemNumber in between, since a second draw would change the prize under a
 * wheel already turning.
 */
#include "game/rewards/SpinWheel.h"

#include "engine/core/InputState.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/progress/BuyWarning.h"
#include "game/progress/CurrencyManager.h"
#include "game/rewards/RG_Reward.h"
#include "game/rewards/SpinRules.h"

namespace game {

void SpinWheel::start() {
    prizes_.clear();
    std::vector<int> priorities;
    for (std::size_t i = 0; i < prize.size(); ++i) {
        const RG_Reward* reward = world().resources().load<RG_Reward>(prize[i]);
        if (!reward) {
            engine::log::error(object().path() + ": prize " + std::to_string(i) + " names \"" + prize[i] +
                               "\", which is no RG_Reward asset in content/assets; the wheel cannot spin");
            // One bad name drops the prizes loaded so far as well. The return comes before the
            // table is built, so on a first start it stays empty and Spin() refuses.
            prizes_.clear();
            return;
        }
        prizes_.push_back(reward);
        priorities.push_back(reward->priority);
        if (i < _rewardSprites.size())
            if (engine::UiImage* picture = _rewardSprites[i].get()) picture->sprite = reward->_sp;
        if (i < _rewardTexts.size())
            if (engine::Text* label = _rewardTexts[i].get()) label->text = reward->label();
    }
    spinning = false;
    // In whole degrees, so 8 prizes are 45 apart. The empty check avoids a division by zero.
    anglePerItem = prizes_.empty() ? 0 : 360 / static_cast<int>(prizes_.size());
    _probabilityList = spin::drawTable(priorities);
    if (_probabilityList.empty() || animationCurves.empty())
        engine::log::error(object().path() + ": the wheel needs a prize with a positive priority and a speed curve"
                           " to spin");
}

void SpinWheel::update() {
    if (world().input().getKeyDown("space")) Spin(0);
}

int SpinWheel::draw() {
    // The upper bound of range() is exclusive, so the table's size is never picked. The table must
    // not be empty; Spin() checks that before it draws.
    const int index = _probabilityList[static_cast<std::size_t>(
        world().random().range(0, static_cast<int>(_probabilityList.size())))];
    engine::log::info("Number: " + std::to_string(index));
    return index;
}

void SpinWheel::Spin(int paid) {
    if (spinning) return;
    if (_probabilityList.empty() || animationCurves.empty()) {
        engine::log::warning(object().path() + ": a spin was asked of a wheel without prizes or curves");
        return;
    }
    // Charging comes after the checks above, so a turning or unusable wheel costs no coins.
    if (paid == 1) {
        CurrencyManager* coins = CurrencyManager::instance.get();
        if (!coins) {
            engine::log::error(object().path() + ": no coin service, so the paid spin cannot be charged");
            return;
        }
        // A prize for coins the player does not have would be given away.
        if (!coins->trySubtractCoins(PaidSpinPrice)) {
            startRoutine(showBuyWarning(buyWarning));
            return;
        }
    }
    randomTime = world().random().range(3, 9);
    itemNumber = draw();
    // Set here already, so a second request in this same frame is ignored too.
    spinning = true;
    // With 4 turns, 8 prizes and prize 3 drawn, this runs 6 seconds towards 4 * 360 + 45 * 3 =
    // 1575 degrees.
    startRoutine(SpinTheWheel(randomTime * SecondsPerTurn,
                              static_cast<float>(randomTime * 360 + anglePerItem * itemNumber)));
}

engine::Routine SpinWheel::SpinTheWheel(double duration, float targetAngle) {
    spinning = true;
    engine::Transform& wheel = transform();
    const float startAngle = wheel.eulerAngles().z;
    // The target is an absolute angle, so what the last spin left is subtracted: from 135 to 1575
    // the wheel sweeps 1440 and still stops on the drawn prize.
    const float sweep = targetAngle - startAngle;
    const int curve = world().random().range(0, static_cast<int>(animationCurves.size()));
    engine::log::info("Animation Curve No. : " + std::to_string(curve));
    double elapsed = 0.0;
    while (elapsed < duration) {
        const float shape = animationCurves[static_cast<std::size_t>(curve)].evaluate(
            static_cast<float>(elapsed / duration));
        transform().setLocalEulerAngles({0.0f, 0.0f, startAngle + sweep * shape});
        elapsed += world().time().deltaTime();
        co_await engine::nextFrame();
    }
    // The loop ends before evaluating the curve at 1, so this sets the exact final angle whatever
    // the frame times or the curve's end value.
    transform().setLocalEulerAngles({0.0f, 0.0f, startAngle + sweep});
    spinning = false;
    GiveReward();
}

void SpinWheel::GiveReward() {
    const RG_Reward& won = *prizes_[static_cast<std::size_t>(itemNumber)];
    if (engine::UiImage* picture = rewardPanelsprite.get()) picture->sprite = won._sp;
    if (engine::Text* label = rewardPaneltext.get()) label->text = won.label();
    if (engine::SceneObject* panel = rewardPanel.get()) panel->setActive(true);
    engine::KeyValueStore& store = world().store();
    // Without addValue the prize replaces the stored number instead of adding to it.
    const int before = won.addValue ? store.getInt(won.prefsValue, 0) : 0;
    CurrencyManager* coins = CurrencyManager::instance.get();
    // Coins go through the coin service when there is one; other prizes, or coins without the
    // service, are written straight to the store.
    if (coins && won.prefsValue == coins->_coinsPref)
        coins->AddCoins(won.value);
    else
        store.setInt(won.prefsValue, before + won.value);
    engine::log::info("Prize " + won.prefsValue + " : " + std::to_string(before + won.value));
}

}  // namespace game

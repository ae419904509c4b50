/*
 * Runs the chest from appearance to payment as a chain of routines. Enabling the object starts
 * OpenSequence, which picks CoinFill or XpFill by type; both read the old balance, run the shared
 * Count, pay, flush and only then show the OK button. Cashtogive is read again at several of these
 * steps, so it must not change once the counting has begun.
 */
#include "game/rewards/RewardBox.h"

#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/progress/CurrencyManager.h"
#include "game/progress/ProgressKeys.h"
#include "game/rewards/ChestCounter.h"

#include <string>

namespace game {
namespace {

void show(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* found = object.get()) found->setActive(shown);
}

void write(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* found = text.get()) found->text = value;
}

}  // namespace

void RewardBox::onEnable() { startRoutine(OpenSequence()); }

// Hiding the object is also what lets the next showing run onEnable, and so a new sequence.
void RewardBox::OK() {
    Rewarded = true;
    object().setActive(false);
}

engine::Routine RewardBox::OpenSequence() {
    // Hidden first so that the player cannot close the chest before it has paid.
    show(OkBtn, false);
    show(CharacterCard, false);
    show(CoinsCard, false);
    co_await engine::waitEndOfFrame();
    write(cardsFoundText, "");
    if (mRewardType == RewardType::coins) {
        show(CoinsCard, true);
        co_await CoinFill();
    } else if (mRewardType == RewardType::xp) {
        show(XpCard, true);
        co_await XpFill();
    }
}

engine::Routine RewardBox::Count() {
    // k moves only by stepFor, so the loop ends only if stepFor(0) is above 0. An amount of 0
    // writes a single "0"; a negative one writes nothing.
    for (int k = 0; k <= Cashtogive;) {
        write(cardsFoundText, std::to_string(k));
        k += chest::stepFor(Cashtogive - k);
        co_await engine::waitSeconds(StepSeconds);
    }
}

engine::Routine RewardBox::CoinFill() {
    engine::Text* counter = cardsFoundText.get();
    if (counter) counter->object().setActive(false);
    const int start = world().store().getInt(keys::coins, 0);
    write(TotalCashText, std::to_string(start));
    co_await engine::waitSeconds(0.1);
    // Looked up again because the text may have been destroyed during the wait, which would leave
    // the earlier pointer dangling.
    if ((counter = cardsFoundText.get())) counter->object().setActive(true);
    co_await engine::waitSeconds(0.1);
    co_await Count();
    show(highlightCash, true);
    co_await engine::waitSeconds(1.2);
    // With no highlight set, the "+" text is not written either.
    if (highlightCash) {
        write(TotalCashText2, "+" + std::to_string(Cashtogive));
        show(highlightCash, false);
    }
    // The total comes from the balance read before counting: 1200 at the start and 500 to give
    // show 1700.
    write(TotalCashText, std::to_string(start + Cashtogive));
    // Paid through the coin service, so the coin labels that follow its event show the new balance at once.
    if (CurrencyManager* coins = CurrencyManager::instance.get())
        coins->AddCoins(Cashtogive);
    else
        world().store().setInt(keys::coins, start + Cashtogive);
    flushStore("coins");
    co_await engine::waitSeconds(0.1);
    show(OkBtn, true);
}

// Same steps as CoinFill without the balance labels and the highlight; the sum is written straight
// to the store.
engine::Routine RewardBox::XpFill() {
    engine::Text* counter = cardsFoundText.get();
    if (counter) counter->object().setActive(false);
    const int start = world().store().getInt(keys::Xp, 0);
    co_await engine::waitSeconds(0.1);
    if ((counter = cardsFoundText.get())) counter->object().setActive(true);
    co_await engine::waitSeconds(0.1);
    co_await Count();
    world().store().setInt(keys::Xp, start + Cashtogive);
    flushStore("experience");
    co_await engine::waitSeconds(0.1);
    show(OkBtn, true);
}

void RewardBox::flushStore(const char* what) {
    // A failed flush keeps the change pending for the next save; the player still has the reward in this run.
    if (!world().store().flush())
        engine::log::error("RewardBox on " + object().path() + ": the chest's " + what + " could not be saved yet");
}

}  // namespace game

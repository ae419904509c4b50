// The won level's end on GameMangaer: the completion sequence, the victory dance, the prize with its stars,
// and the prize multipliers of the rewarded videos.

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/KeyValueStore.h"
#include "game/unit/HealthSystem.h"
#include "game/player/PlayerCombat.h"
#include "game/player/PlayerMovement.h"
#include "game/unit/UnitAnimator.h"
#include "game/level/EnemyWaveSystem.h"
#include "game/level/GameMangaer.h"
#include "game/level/LevelCalls.h"
#include "game/level/LevelReward.h"
#include "game/level/LevelUnlocks.h"
#include "game/level/SceneLists.h"
#include "game/level/TriggerCheck.h"
#include "game/progress/CurrencyManager.h"
#include "game/progress/GlobalAudioPlayer.h"
#include "game/progress/ProgressKeys.h"
#include "game/progress/Selections.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>

namespace game {
namespace {

using levelcalls::setText;

constexpr int LevelPanel = 2;  // panels: the level-complete panel
constexpr int HudPanel = 3;    //         the in-level HUD
constexpr int BeltLevels = 5;  // the fifth level of a belt has no next level
constexpr float DanceDelaySeconds = 2.0f;
constexpr float PanelDelaySeconds = 5.0f;
constexpr float FirstStarSoundSeconds = 1.0f;
constexpr float StarSoundGapSeconds = 0.5f;
constexpr float MultiplierSeconds = 1.0f;
constexpr float ConfettiHeight = 2.5f;
constexpr float DanceTurnDegrees = 90.0f;

// The const_cast only lets a const world hand out its store; the key is read and nothing is
// written. A mode that was not saved counts as 0.
bool isMode(const engine::World& world, GameMode mode) {
    return const_cast<engine::World&>(world).store().getInt(keys::ModetoPlay, 0) == static_cast<int>(mode);
}

CurrencyManager* coinService() {
    CurrencyManager* coins = CurrencyManager::instance.get();
    if (!coins) engine::log::error("no CurrencyManager in play: the level's coins cannot be paid");
    return coins;
}

void addCoins(int amount) {
    if (CurrencyManager* coins = coinService()) coins->AddCoins(amount);
}

void subtractCoins(int amount) {
    if (CurrencyManager* coins = coinService()) coins->SubtractCoins(amount);
}

}  // namespace

// Works through `instance` and not `this`, because the routine belongs to its caller and can
// outlive the manager. isgamecompleted is set before the wait, so isLevelOver already answers true
// during the 2 seconds before the dance.
engine::Routine GameMangaer::levelcomprocedure() {
    GameMangaer* manager = instance.get();
    if (!manager) co_return;
    manager->isgamecompleted = true;
    if (engine::SceneObject* hud = listElement(manager->panels, HudPanel, "panels", "the in-level HUD", *manager))
        hud->setActive(false);
    co_await engine::waitSeconds(DanceDelaySeconds);
    manager = instance.get();  // the level may have been left meanwhile
    if (!manager) co_return;
    manager->DancingFn();
    // From here the manager owns the sequence, so levelComplete no longer depends on the caller's
    // routine.
    manager->startRoutine(manager->levelComplete());
}

void GameMangaer::beginlevelcomprocedure() { startRoutine(levelcomprocedure()); }

void GameMangaer::showlevelcompletepanel() { startRoutine(levelComplete()); }

void GameMangaer::showmultiplayerpanel() { startRoutine(levelComplete()); }

// The music stop, the win sound and the unlocks come at once; the panel opens 5 seconds later and
// payLevelPrize fills its texts. In versus the base prize is the one drawn at start-up, otherwise
// it is the wave system's Levelprice.
engine::Routine GameMangaer::levelComplete() {
    if (!RewardButtons.empty())
        activateListElement(RewardButtons, 0, "RewardButtons", "the multiplier offered", *this);
    else
        engine::log::warning(describeOwner(*this) + ": RewardButtons is empty, so no multiplier is offered");
    GlobalAudioPlayer::stopmusic("Music");
    GlobalAudioPlayer::PlaySFX("Winsound");
    // Done before the wait, so a player who leaves before the panel opens still keeps the unlocks.
    unlockAfterWin(world().store(), WonLevel::current(world().store()));
    co_await engine::waitSeconds(PanelDelaySeconds);
    activateListElement(panels, LevelPanel, "panels", "the level-complete panel", *this);

    if (isMode(world(), GameMode::Versus)) {
        // showlevelcompletepanel and showmultiplayerpanel get here without levelcomprocedure,
        // which otherwise starts the dance.
        DancingFn();
        setReferenceActive(nextbutton, false, "nextbutton", *this);
        setReferenceActive(Restartbutton, false, "Restartbutton", *this);
        payLevelPrize(fixedpriceformultiplayer);
        co_return;
    }
    const EnemyWaveSystem* waves = EnemyWaveSystem::instance.get();
    if (!waves)
        engine::log::error(describeOwner(*this) + ": no wave system is active, so the level's prize is 0");
    payLevelPrize(waves ? waves->Levelprice : 0);
    if (isMode(world(), GameMode::Adventure) && selections::levelselection::levelNumber == BeltLevels)
        setReferenceActive(nextbutton, false, "nextbutton", *this);
}

// Averagehealth must be set before Showstars starts, since the star count is taken from it.
// totalReward is kept in its field because the multipliers later take back this same amount.
void GameMangaer::payLevelPrize(int basePrize) {
    const HealthSystem* health = instantiatedPlayer ? instantiatedPlayer->getComponent<HealthSystem>() : nullptr;
    if (!health)
        engine::log::error(describeOwner(*this) + ": no live fighter with a HealthSystem, so the health score is 0");
    if (!(maxhealth > 0.0f))
        engine::log::error(describeOwner(*this) + ": maxhealth is " + std::to_string(maxhealth) +
                           ", so the health score is 0");
    Averagehealth = health ? levelreward::healthScore(health->CurrentHp, maxhealth) : 0.0f;
    const int bonus = levelreward::coinBonus(TriggerCheck::counter);
    totalReward = levelreward::totalReward(basePrize, bonus, Averagehealth);

    // The cast drops the fraction, so a score of 87.9 reads 87, while the reward and the stars are
    // given the unrounded value.
    setText(Startext, std::to_string(static_cast<int>(Averagehealth)), "Startext", *this);
    setText(BonusRewardTxt, std::to_string(basePrize), "BonusRewardTxt", *this);
    setText(CoinsPickRwdTxt, std::to_string(bonus), "CoinsPickRwdTxt", *this);
    setText(TotalPrizeText, std::to_string(totalReward), "TotalPrizeText", *this);
    addCoins(totalReward);
    startRoutine(Showstars());
}

void GameMangaer::DancingFn() {
    engine::SceneObject* fighter = instantiatedPlayer.get();
    if (!fighter) {
        engine::log::error(describeOwner(*this) + ": no live fighter to dance");
        return;
    }
    if (PlayerMovement* movement = fighter->getComponent<PlayerMovement>())
        movement->setEnabled(false);
    else
        engine::log::error("No PlayerMovement component found on " + fighter->name());

    engine::Transform& pose = fighter->transform();
    // A rotation and its negation are the same turn, hence the absolute value.
    const bool unturned = std::abs(glm::dot(pose.rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f))) > 1.0f - 1e-6f;
    // The dot product with the identity is the rotation's w, so only a fighter within about 0.16
    // degrees of no rotation counts as unturned and turns by +90; any other facing turns by -90.
    const float turn = glm::radians(unturned ? DanceTurnDegrees : -DanceTurnDegrees);
    // Multiplying on the right turns the fighter about its own up axis, on top of the facing it
    // has.
    pose.setRotation(pose.rotation() * glm::angleAxis(turn, glm::vec3(0.0f, 1.0f, 0.0f)));

    if (engine::SceneObject* confetti = Confetti.get()) {
        confetti->setActive(true);
        confetti->transform().setPosition(pose.position() + glm::vec3(0.0f, ConfettiHeight, 0.0f));
    } else {
        engine::log::warning(describeOwner(*this) + ": Confetti is not set");
    }

    // The animator comes from PlayerCombat's instance and not from `fighter`. When it is missing,
    // the turn and the confetti have already happened.
    const PlayerCombat* combat = PlayerCombat::instace.get();
    UnitAnimator* animator = combat ? combat->animator.get() : nullptr;
    if (!animator) {
        engine::log::error(describeOwner(*this) + ": the fighter has no unit animator, so it cannot dance");
        return;
    }
    animator->SetAnimatorTrigger("Dancinghiphop");
    animator->SetAnimatorBool("IsDancing", true);
}

// The earned stars appear together at once and only their sounds are spread out. For three stars
// they play 1.0, 1.5 and 2.0 seconds after the start; for none, no sound plays.
engine::Routine GameMangaer::Showstars() {
    const int count = levelreward::starCount(Averagehealth);
    for (int star = 0; star < count; ++star)
        activateListElement(stars, star, "stars", "star " + std::to_string(star + 1), *this);
    co_await engine::waitSeconds(FirstStarSoundSeconds);
    for (int star = 0; star < count; ++star) {
        if (star > 0) co_await engine::waitSeconds(StarSoundGapSeconds);
        GlobalAudioPlayer::PlaySFX("StarSound");
    }
}

void GameMangaer::Reward2x() { startRoutine(For2xReward()); }

void GameMangaer::Reward3x() { startRoutine(For3xReward()); }

// With totalReward 120 and no fail prize, 120 coins are taken back, 240 are noted in pendingPrize_
// and 240 are paid a second later, a net gain of 120. A prize that was not paid is 0 here and
// changes nothing.
engine::Routine GameMangaer::For2xReward() {
    for (const auto& button : RewardButtons)
        if (button) button->setActive(false);
    subtractCoins(totalReward);
    subtractCoins(lvlfailprize);
    // Computed from the old prizes and noted before the wait, so that onDestroy can pay it if the
    // routine does not resume.
    pendingPrize_ += 2 * totalReward + 2 * lvlfailprize;
    co_await engine::waitSeconds(MultiplierSeconds);
    totalReward *= 2;
    lvlfailprize *= 2;
    // Both prizes are doubled by now, so this cancels what was added before the wait and leaves
    // onDestroy nothing to pay a second time.
    pendingPrize_ -= totalReward + lvlfailprize;
    addCoins(totalReward);
    addCoins(lvlfailprize);
    setText(TotalPrizeText, std::to_string(totalReward), "TotalPrizeText", *this);
    setText(levelfailedtotalprizetext, std::to_string(lvlfailprize), "levelfailedtotalprizetext", *this);
}

// Works like For2xReward, but lvlfailprize is neither taken back nor tripled: a totalReward of 120
// is taken back and 360 is paid.
engine::Routine GameMangaer::For3xReward() {
    for (const auto& button : RewardButtons)
        if (button) button->setActive(false);
    subtractCoins(totalReward);
    pendingPrize_ += 3 * totalReward;
    co_await engine::waitSeconds(MultiplierSeconds);
    totalReward *= 3;
    pendingPrize_ -= totalReward;
    addCoins(totalReward);
    setText(TotalPrizeText, std::to_string(totalReward), "TotalPrizeText", *this);
}

// Outside a multiplier's second pendingPrize_ is 0 and nothing is paid.
void GameMangaer::onDestroy() {
    if (pendingPrize_ == 0) return;
    engine::log::info(describeOwner(*this) + ": the level was left during a prize multiplier; its " +
                      std::to_string(pendingPrize_) + " coins are paid now");
    addCoins(pendingPrize_);
    pendingPrize_ = 0;
}

}  // namespace game

/*
 * Carries out the result of a rewarded video and times the panel that goes with it. Coins are
 * added to the store here, while double, triple and revive go to the current level and a free spin
 * goes to the wheel. The panels are switched by routines that wait and then hide them, so the
 * calls return at once.
 */
#include "game/rewards/RewardAdPanels.h"

#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/level/GameMangaer.h"
#include "game/progress/ProgressKeys.h"

namespace game {
namespace {

void show(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* found = object.get()) found->setActive(shown);
}

}  // namespace

// When several of these start, the last one is the one callers reach.
void RewardAdPanels::start() { _instance = this; }

// The handle is taken by value because the routine runs on after its caller has returned, and
// show() looks it up again after the wait in case the panel is gone.
engine::Routine RewardAdPanels::ShowFor(ObjectRef panel, double seconds) {
    show(panel, true);
    co_await engine::waitSeconds(seconds);
    show(panel, false);
}

// Never shows the panel; it only takes down one that is already visible.
engine::Routine RewardAdPanels::HideAfter(ObjectRef panel, double seconds) {
    co_await engine::waitSeconds(seconds);
    show(panel, false);
}

void RewardAdPanels::FreeCoinsAdd() {
    engine::KeyValueStore& store = world().store();
    // With 1200 coins saved and a RewardAmount of 500, the store gets 1700 and the label reads
    // 1700 after two spaces.
    const int balance = store.getInt(keys::coins, 0) + RewardAmount;
    store.setInt(keys::coins, balance);
    if (engine::Text* label = coinText.get()) label->text = "  " + std::to_string(balance);
    startRoutine(ShowFor(Reward, 2.0));
}

void RewardAdPanels::DoubleReward() {
    if (GameMangaer* level = GameMangaer::instance.get()) level->Reward2x();
    else engine::log::error(object().path() + ": a double reward was earned with no level in play");
    startRoutine(HideAfter(Reward, 1.0));
}

void RewardAdPanels::TrippleReward() {
    if (GameMangaer* level = GameMangaer::instance.get()) level->Reward3x();
    else engine::log::error(object().path() + ": a triple reward was earned with no level in play");
    startRoutine(HideAfter(Reward, 1.0));
}

void RewardAdPanels::FreeSpin() {
    if (SpinWheel* wheel = Wheel.get()) wheel->Spin(0);
    else engine::log::error(object().path() + ": a free spin was earned with no Wheel set");
    startRoutine(HideAfter(Reward, 1.0));
}

// Unlike the other rewards, this one leaves the Reward panel alone.
void RewardAdPanels::revived() {
    if (GameMangaer* level = GameMangaer::instance.get()) level->Revive();
    else engine::log::error(object().path() + ": a revive was earned with no level in play");
}

void RewardAdPanels::SkippedAd() { startRoutine(ShowFor(Skipped, 2.0)); }

void RewardAdPanels::NoAdAvailable() { startRoutine(ShowFor(Failed, 2.0)); }

}  // namespace game

/*
 * Decides day by day which tile can be claimed and records the claim. On start and on each physics
 * step, refresh() hands the tiles the known day, then isRewardAvailable() reads the saved claim,
 * lets daily::evaluate judge it against the clock, and picks the claim button or the countdown.
 * Claim() works on the day left by that evaluation, fills the chest and writes the new state,
 * which the next refresh reads back.
 */
#include "game/rewards/DailyRewardManager.h"

#include "engine/core/Clock.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/progress/ProgressKeys.h"
#include "game/rewards/DailyCalendar.h"

#include <string>

namespace game {

void DailyRewardManager::start() {
    engine::KeyValueStore& store = world().store();
    if (!store.hasKey(keys::lastReward)) {
        store.setInt(keys::lastReward, -1);
        flushStore();
    }
    refresh();
}

void DailyRewardManager::fixedUpdate() { refresh(); }

void DailyRewardManager::refresh() {
    // The tiles get the day found by the previous evaluation, since availableReward is renewed
    // just below; a change of day therefore reaches them one refresh later.
    for (const engine::Handle<DailyReward>& tile : _dailyRewards)
        if (DailyReward* shown = tile.get()) shown->UpdateInfo(availableReward);
    const bool available = isRewardAvailable();
    if (engine::SceneObject* button = ClaimBtn.get()) button->setActive(available);
    // The countdown's frame takes the claim button's place while there is nothing to claim.
    if (engine::SceneObject* countdown = reaminigTime.get()) countdown->setActive(!available);
}

bool DailyRewardManager::isRewardAvailable() {
    engine::KeyValueStore& store = world().store();
    std::optional<engine::DateTime> lastClaim;
    if (store.hasKey(keys::lastRewardTime)) {
        const std::string stored = store.getString(keys::lastRewardTime);
        lastClaim = engine::DateTime::parse(stored);
        // Only a claim writes this key; a value that is no date is a damaged save. Said once, kept as it is
        // (a claim rewrites it), and read as no claim so the calendar still works.
        if (!lastClaim && stored != unparsedTime_) {
            unparsedTime_ = stored;
            engine::log::error(object().path() + ": the saved \"lastRewardTime\" \"" + stored +
                               "\" is not a date (yyyy/MM/dd HH:mm:ss); the calendar starts again at day 1");
        }
    }
    // Without a readable claim time the saved day is not read, so lastReward keeps its value, -1
    // in a fresh component.
    if (lastClaim) {
        lastRewardTime = *lastClaim;
        lastReward = store.getInt(keys::lastReward, 0);
    }
    const daily::Evaluation result = daily::evaluate(lastClaim, lastReward, world().clock().now());
    availableReward = result.availableReward;
    // Only the day is reset. The claim time stays in the store, and the member lastReward picks up
    // the -1 at the next evaluation.
    if (result.resetStreak) {
        store.setInt(keys::lastReward, -1);
        flushStore();
    }
    if (!result.available)
        if (engine::Text* countdown = TimeRemainingText.get()) countdown->text = result.countdown;
    return result.available;
}

// Does not evaluate again, so it counts on being called only while the button is shown.
void DailyRewardManager::Claim() {
    const int day = availableReward;
    // The range check covers -1, the value before the first evaluation, and a day past the end of
    // the list: with seven tiles, day 7 gives no tile.
    DailyReward* tile = day >= 0 && day < static_cast<int>(_dailyRewards.size()) ? _dailyRewards[day].get() : nullptr;
    if (!tile) {
        engine::log::error(object().path() + ": no tile for day " + std::to_string(day) + ", nothing claimed");
        return;
    }
    if (RewardBox* chest = _Rewardbox.get()) {
        chest->object().setActive(true);
        chest->mRewardType = RewardType::coins;
        chest->Cashtogive = tile->rewardCount;
    } else {
        engine::log::error(object().path() + ": _Rewardbox is not set, so the claim of day " + std::to_string(day) +
                           " pays nothing");
        // Leaving before the keys are written keeps the day claimable, so a claim is recorded only
        // when a chest was there to pay it.
        return;
    }
    engine::KeyValueStore& store = world().store();
    // Both keys are set before the single flush, so that the day and its time are saved together.
    store.setInt(keys::lastReward, day);
    store.setString(keys::lastRewardTime, world().clock().now().format());
    flushStore();
}

void DailyRewardManager::flushStore() {
    if (!world().store().flush())
        engine::log::error(object().path() + ": the daily reward could not be saved yet; it stays pending");
}

}  // namespace game

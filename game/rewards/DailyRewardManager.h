#pragma once
// The seven-day reward calendar of the menu. Its state is two keys of the progress store, both flushed at once
// when written: "lastReward" (the last claimed day, -1 for none) and "lastRewardTime" (when, in local time,
// "yyyy/MM/dd HH:mm:ss"). The device clock decides (world().clock()), so `--clock` and scripts move it.
//
// On every physics step it refreshes the tiles and shows the claim button exactly while a day is claimable,
// with the countdown to the next one on TimeRemainingText (in its frame reaminigTime) otherwise. A claim opens the chest with the day's
// coins; the chest pays them.

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/rewards/DailyReward.h"
#include "game/rewards/RewardBox.h"

#include <string>
#include <vector>

namespace game {

class DailyRewardManager : public engine::Component {
public:
    static constexpr std::string_view typeName = "DailyRewardManager";
    static void describe(engine::TypeBuilder<DailyRewardManager>& type) {
        type.field("TimeRemainingText", &DailyRewardManager::TimeRemainingText)
            .field("reaminigTime", &DailyRewardManager::reaminigTime)
            .field("ClaimBtn", &DailyRewardManager::ClaimBtn)
            .field("_dailyRewards", &DailyRewardManager::_dailyRewards)
            .field("_Rewardbox", &DailyRewardManager::_Rewardbox)
            .operation("Claim", &DailyRewardManager::Claim);
    }

    int lastReward = -1;              // as last read from the store
    engine::DateTime lastRewardTime;  // as last read from the store
    int availableReward = -1;         // the day claimable now or next; -1 before the first evaluation
    engine::Handle<engine::Text> TimeRemainingText;
    engine::Handle<engine::SceneObject> reaminigTime;  // the countdown's frame, shown while nothing is claimable
    engine::Handle<engine::SceneObject> ClaimBtn;
    std::vector<engine::Handle<DailyReward>> _dailyRewards;  // the seven tiles, tile i with id i
    engine::Handle<RewardBox> _Rewardbox;

    // Evaluates the calendar now: updates availableReward and the countdown, and when 48 hours or more have
    // passed since the last claim resets the streak in the store. Asked by the menu at start too.
    bool isRewardAvailable();
    // Bound to the claim button (shown only while a day is claimable): opens the chest with the day's coins and
    // records the claim.
    void Claim();

protected:
    void start() override;
    void fixedUpdate() override;

private:
    void refresh();
    void flushStore();

    std::string unparsedTime_;  // the damaged saved time already reported
};

}  // namespace game

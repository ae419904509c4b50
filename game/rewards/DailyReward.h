#pragma once
// One tile of the seven-day calendar: its day number and coins, and whether it is the day claimable now
// (yellow outline), already claimed in this streak (tick) or still ahead (lock).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

namespace game {

class DailyReward : public engine::Component {
public:
    static constexpr std::string_view typeName = "DailyReward";
    static void describe(engine::TypeBuilder<DailyReward>& type) {
        type.field("rewardText", &DailyReward::rewardText)
            .field("dayText", &DailyReward::dayText)
            .field("rewardCount", &DailyReward::rewardCount)
            .field("id", &DailyReward::id)
            .field("xlock", &DailyReward::xlock)
            .field("tickmark", &DailyReward::tickmark)
            .field("outline", &DailyReward::outline);
    }

    using ObjectRef = engine::Handle<engine::SceneObject>;

    engine::Handle<engine::Text> rewardText;  // "+" and the coins
    engine::Handle<engine::Text> dayText;     // the day, counted from 1
    int rewardCount = 1;                      // coins paid for this day
    int id = 0;                               // the day index, from 0
    ObjectRef xlock;                          // the lock overlay
    ObjectRef tickmark;                       // the claimed mark
    engine::Handle<engine::Outline> outline;  // the tile's outline, yellow on the claimable day

    // Shows the tile as claimable (id == availableReward), claimed (below it) or locked (above it).
    void UpdateInfo(int availableReward);

protected:
    void start() override;
};

}  // namespace game

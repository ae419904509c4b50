#pragma once
// The rewarded videos of the level's panels, over ad network A, one per level scene reached through `instance`:
// a button calls ShowRewardedAd with its reward code (through LevelPanelControls from a panel prototype), and only when the network reports the reward earned does the level get it: 1 doubles the prize
// (GameMangaer.Reward2x), 2 triples it (Reward3x), 4 revives the fighter (Revive). Any other code grants
// nothing. A video closed early, skipped or failing to show grants nothing either.
//
// As with the network's own client, an ad is used once: the component loads one when it starts, a press shows
// it when it has loaded and otherwise only starts a new load (the player presses again later). The code read
// is the last one pressed. The rewarded-ad manager of the menu and rewards screens works the same way with
// the same codes, so its buttons and these can be swapped.

#include "engine/ads/AdNetworkA.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"

#include <memory>
#include <string>

namespace game {

class LevelRewardedAd : public engine::Component {
public:
    static constexpr std::string_view typeName = "LevelRewardedAd";
    static void describe(engine::TypeBuilder<LevelRewardedAd>& type) {
        type.field("rewardedAdId", &LevelRewardedAd::rewardedAdId)
            .operation("ShowRewardedAd", &LevelRewardedAd::ShowRewardedAd);
    }

    // The reward codes the level grants.
    static constexpr int DoubleReward = 1;
    static constexpr int TripleReward = 2;
    static constexpr int ReviveReward = 4;

    // Network A's rewarded unit for release builds; empty, or the ad facade's showTestAds, uses the test unit
    // of the "AdUnits" asset.
    std::string rewardedAdId;
    // The level's rewarded videos.
    static inline engine::Handle<LevelRewardedAd> instance;

    // Shows the loaded video for the reward `Num`, or starts a load when there is none.
    void ShowRewardedAd(int Num);

protected:
    void awake() override;
    void start() override;

private:
    void load();
    void GiveReward();

    std::shared_ptr<engine::RewardedAd> rewardedAd;
    int rewardNum = 3;  // nothing
};

}  // namespace game

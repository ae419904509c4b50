#pragma once
// The rewarded videos of ad network A for the reward buttons of the menu and of the level's panels (which reach
// it through game/ads/RewardedVideos.h). A button calls ShowRewardedAd with its reward code; only when the
// network reports the reward earned is it paid, through RewardAdPanels: 0 free coins, 1 and 2 the level's
// double and triple prize, 4 the revive, 5 a free turn of the wheel; any other code nothing. The code read is
// the last one pressed.
//
// A video closed before its end (skipped) shows the "skipped" panel; one that cannot be shown, or a press with
// no video loaded, shows "no ad available" (and starts a new load); none of them pays.

#include "engine/ads/AdNetworkA.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"
#include "game/ads/RewardedVideos.h"

#include <memory>
#include <string>

namespace game {

class RewardedAdManager : public engine::Component, public IRewardedVideos {
public:
    static constexpr std::string_view typeName = "RewardedAdManager";
    static void describe(engine::TypeBuilder<RewardedAdManager>& type) {
        type.field("rewardedAdId", &RewardedAdManager::rewardedAdId)
            .operation("ShowRewardedAd", &RewardedAdManager::ShowRewardedAd);
    }

    // Network A's rewarded unit for release builds; empty, or the ad facade's showTestAds, uses the test unit.
    std::string rewardedAdId;

    void ShowRewardedAd(int Num) override;

protected:
    void awake() override;
    void start() override;

private:
    void load();
    void GiveReward();
    void AdSkipped();
    void NoAdAvailable();

    std::shared_ptr<engine::RewardedAd> rewardedAd;
    int rewardNum = rewardcode::Nothing;
    bool earned_ = false;  // the shown video has paid its reward
};

}  // namespace game

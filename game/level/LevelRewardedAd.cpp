/*
 * Carries a panel button's reward code through a rewarded video to the level manager. start and
 * load prepare an ad and attach its listeners; ShowRewardedAd stores the code and shows the ad if
 * it is ready; the earned event then runs GiveReward, which turns the stored code into a manager
 * call. The ad itself knows nothing of the code, so rewardNum is the only link between the press
 * and the reward.
 */
#include "game/level/LevelRewardedAd.h"

#include "engine/ads/AdNetworks.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/level/GameMangaer.h"
#include "game/ads/AdUnitSettings.h"
#include "game/ads/AdsManager.h"

namespace game {

void LevelRewardedAd::awake() { instance = this; }

void LevelRewardedAd::start() { load(); }

void LevelRewardedAd::load() {
    std::string unit = rewardedAdId;
    const AdsManager* ads = AdsManager::instance.get();
    // showTestAds overrides a configured unit; with no AdsManager in play, the configured unit is
    // used.
    if (unit.empty() || (ads && ads->showTestAds)) {
        const AdUnitSettings* units = AdUnitSettings::load(world());
        if (!units) return;  // logged by the asset's loader
        unit = units->testRewardedAdId;
    }
    rewardedAd = engine::AdNetworks::of(world()).networkA().createRewarded(unit);
    // The ad may outlive this component (a video on screen plays on), so its listeners check first.
    const engine::Handle<LevelRewardedAd> self(this);
    rewardedAd->loaded.add(this, [] { engine::log::debug("HandleRewardedAdLoaded"); });
    rewardedAd->failedToLoad.add(this, [](const std::string& message) {
        engine::log::debug("HandleRewardedAdFailedToLoad: " + message);
    });
    rewardedAd->failedToShow.add(this, [](const std::string& message) {
        engine::log::debug("HandleRewardedAdFailedToShow: " + message);
    });
    rewardedAd->earnedReward.add(this, [self](const engine::AdReward&) {
        if (LevelRewardedAd* owner = self.get()) owner->GiveReward();
        engine::log::debug("HandleUserEarnedReward");
    });
    rewardedAd->load(engine::AdRequest{});
}

void LevelRewardedAd::ShowRewardedAd(int Num) {
    // Stored even when no ad is ready, and before show, because GiveReward reads it only when the
    // reward is earned.
    rewardNum = Num;
    if (rewardedAd && rewardedAd->isLoaded()) {
        rewardedAd->show();
        engine::log::debug("AdLoaded");
    } else {
        load();
        engine::log::debug("NotLoaded");
    }
}

void LevelRewardedAd::GiveReward() {
    GameMangaer* manager = GameMangaer::instance.get();
    // Without a manager the reward is logged and dropped; it is not kept for a later level.
    if (!manager) {
        engine::log::error("LevelRewardedAd on " + object().path() + ": a reward was earned with no GameMangaer in play");
        return;
    }
    switch (rewardNum) {
    case DoubleReward: manager->Reward2x(); break;
    case TripleReward: manager->Reward3x(); break;
    case ReviveReward: manager->Revive(); break;
    // The initial rewardNum of 3 also ends here, so it grants nothing.
    default: engine::log::info("reward code " + std::to_string(rewardNum) + " grants nothing in the level"); break;
    }
}

}  // namespace game

/*
 * Keeps one rewarded video loaded or loading and turns its events into a payment or a notice.
 * ShowRewardedAd remembers the reward code and shows the video; the listeners attached in load()
 * later call GiveReward, AdSkipped or NoAdAvailable, which pass the outcome to RewardAdPanels. The
 * flag earned_ links the events: cleared before a showing, set by the reward and read on closing.
 */
#include "game/rewards/RewardedAdManager.h"

#include "engine/ads/AdNetworks.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/ads/AdUnitSettings.h"
#include "game/ads/AdsManager.h"
#include "game/rewards/RewardAdPanels.h"

namespace game {

void RewardedAdManager::awake() { RewardedVideos::setCurrent(this); }

void RewardedAdManager::start() { load(); }

void RewardedAdManager::load() {
    std::string unit = rewardedAdId;
    const AdsManager* ads = AdsManager::instance.get();
    if (unit.empty() || (ads && ads->showTestAds)) {
        const AdUnitSettings* units = AdUnitSettings::load(world());
        // rewardedAd stays as it was, null on the first load, and ShowRewardedAd then takes its
        // "no ad" branch.
        if (!units) return;  // logged by the asset's loader
        unit = units->testRewardedAdId;
    }
    rewardedAd = engine::AdNetworks::of(world()).networkA().createRewarded(unit);
    // The ad may outlive this component (a video on screen plays on), so its listeners check first.
    const engine::Handle<RewardedAdManager> self(this);
    rewardedAd->loaded.add(this, [] { engine::log::info("HandleRewardedAdLoaded"); });
    rewardedAd->failedToLoad.add(this, [](const std::string& message) {
        engine::log::info("HandleRewardedAdFailedToLoad: " + message);
    });
    rewardedAd->failedToShow.add(this, [self](const std::string& message) {
        if (RewardedAdManager* owner = self.get()) owner->NoAdAvailable();
        engine::log::info("HandleRewardedAdFailedToShow: " + message);
    });
    rewardedAd->earnedReward.add(this, [self](const engine::AdReward&) {
        if (RewardedAdManager* owner = self.get()) owner->GiveReward();
        engine::log::info("HandleUserEarnedReward");
    });
    // A closed video counts as skipped unless the reward was reported first, so this relies on the
    // earned event coming before the closed one.
    rewardedAd->closed.add(this, [self] {
        if (RewardedAdManager* owner = self.get(); owner && !owner->earned_) owner->AdSkipped();
    });
    // Requested last, once the listeners are attached, so that no result can be missed.
    rewardedAd->load(engine::AdRequest{});
}

void RewardedAdManager::ShowRewardedAd(int Num) {
    rewardNum = Num;
    if (rewardedAd && rewardedAd->isLoaded()) {
        // Cleared before showing; a true left by the previous video would hide a skip of this one.
        earned_ = false;
        rewardedAd->show();
        engine::log::info("AdLoaded");
    } else {
        // The new video serves a later press; this one still ends with the "no ad" panel.
        load();
        engine::log::info("NotLoaded");
        NoAdAvailable();
    }
}

void RewardedAdManager::GiveReward() {
    // Set ahead of the panel lookup, so an earned video is not also treated as skipped when the
    // scene has no panels.
    earned_ = true;
    RewardAdPanels* panels = RewardAdPanels::_instance.get();
    if (!panels) {
        engine::log::error(object().path() + ": a reward was earned with no RewardAdPanels in the scene");
        return;
    }
    switch (rewardNum) {
    case rewardcode::FreeCoins: panels->FreeCoinsAdd(); break;
    case rewardcode::Double: panels->DoubleReward(); break;
    case rewardcode::Triple: panels->TrippleReward(); break;
    case rewardcode::Revive: panels->revived(); break;
    case rewardcode::FreeSpin: panels->FreeSpin(); break;
    // An unknown code pays nothing but still counts as earned, so closing the video shows no
    // "skipped" panel.
    default: engine::log::info("reward code " + std::to_string(rewardNum) + " grants nothing"); break;
    }
}

void RewardedAdManager::AdSkipped() {
    if (RewardAdPanels* panels = RewardAdPanels::_instance.get()) panels->SkippedAd();
    engine::log::info("Ad Skipped");
}

void RewardedAdManager::NoAdAvailable() {
    if (RewardAdPanels* panels = RewardAdPanels::_instance.get()) panels->NoAdAvailable();
    engine::log::info("No Ad");
}

}  // namespace game

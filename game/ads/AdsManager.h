#pragma once
// The ad facade: starts the three ad networks once, keeps one interstitial of network A loaded, and offers
// the show operations the menu and the level call at fixed points of the flow. One instance survives scene
// loads; a later copy removes itself (its object stays) and starts nothing.
//
// An empty BannerAdId or InterstitialAdId means the built-in unit: network A's test unit from the "AdUnits"
// asset, so a scene that sets nothing shows test ads.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ads/AdNetworkA.h"

#include <memory>
#include <string>

namespace game {

class AdsManager : public engine::Component {
public:
    static constexpr std::string_view typeName = "AdsManager";
    static void describe(engine::TypeBuilder<AdsManager>& type) {
        type.field("Adloadpanel", &AdsManager::Adloadpanel)
            .field("BannerAdId", &AdsManager::BannerAdId)
            .field("InterstitialAdId", &AdsManager::InterstitialAdId)
            .field("BannerAdPosition", &AdsManager::BannerAdPosition)
            .field("bHasBanner", &AdsManager::bHasBanner)
            .field("bShowBannerAtStart", &AdsManager::bShowBannerAtStart)
            .field("NetBAdId", &AdsManager::NetBAdId)
            .field("showTestAds", &AdsManager::showTestAds)
            .operation("ShowInterWithLodPanel", &AdsManager::ShowInterWithLodPanel)
            .operation("ShowInter", &AdsManager::ShowInter)
            .operation("ShowNetB", &AdsManager::ShowNetB)
            .operation("ShowNetC", &AdsManager::ShowNetC)
            .operation("ShowBanner", &AdsManager::ShowBanner)
            .operation("CloseBanner", &AdsManager::CloseBanner);
    }

private:
    // Network A's interstitial; replaced by every request.
    std::shared_ptr<engine::InterstitialAd> interstitial;

public:
    // Shown while an interstitial is about to appear.
    engine::Handle<engine::SceneObject> Adloadpanel;
    // Network A's units for release builds; empty: the built-in test unit.
    std::string BannerAdId;
    std::string InterstitialAdId;

private:
    // Network A's banner; kept after CloseBanner destroys it.
    std::shared_ptr<engine::BannerAd> bannerView;

public:
    engine::BannerPosition BannerAdPosition = engine::BannerPosition::Top;
    // Banners are used at all.
    bool bHasBanner = false;
    // Request a banner at start-up (still only when bHasBanner).
    bool bShowBannerAtStart = false;
    // Network B's game identifier.
    std::string NetBAdId;
    // The surviving instance.
    static inline engine::Handle<AdsManager> instance;
    // Use the test units and register this device as a test device.
    bool showTestAds = false;

private:
    // Always network A's published test units.
    std::string testBannerAdId;
    std::string testInterstitialAdId;

public:
    // Shows the loading panel, waits 0.5 s of game time, then ShowInter.
    void ShowInterWithLodPanel();
    // Shows the loaded interstitial; when there is none, requests one, offers network C's instead and hides
    // the loading panel. Never waits for a load.
    void ShowInter();
    // Network B's video at its default placement.
    void ShowNetB();
    // Network C's cached interstitial at its default location, else has one cached there.
    void ShowNetC();
    // Requests a banner, as at start-up.
    void ShowBanner();
    // Destroys the current banner, if any.
    void CloseBanner();

protected:
    void awake() override;
    void start() override;

private:
    engine::Routine showInterAfterPanel();
    void readBuiltInUnits();
    void RequestBanner();
    void RequestInterstitial();
    void setPanelShown(bool shown);
    // Listens to a network event for as long as this component exists.
    template <class... Args>
    void listen(engine::Event<Args...>& event, void (AdsManager::*handler)(Args...));

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();

    void HandleOnBannerAdLoaded();
    void HandleOnBannerAdFailedToLoad(const std::string& message);
    void HandleOnBannerAdOpened();
    void HandleOnBannerAdClosed();
    void HandleOnBannerAdLeavingApplication();
};

}  // namespace game

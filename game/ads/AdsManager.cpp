/*
 * Runs the ads as a chain of requests and events. The awake step settles which instance stays and
 * fills in missing units, start initialises the networks and makes the first requests, and closing
 * an interstitial requests the next. Each new banner or interstitial replaces the held pointer and
 * gets its listeners before it loads. One path switches the loading panel on; the fallback in
 * ShowInter and the interstitial's failed, opening and closed events switch it off.
 */
#include "game/ads/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ads/AdNetworks.h"
#include "engine/core/DeviceServices.h"
#include "game/ads/AdUnitSettings.h"

namespace game {
namespace {

const std::string& defaultLocation() {
    // Built on the first call and then reused, so callers can hold the returned reference.
    static const std::string location(engine::AdNetworkC::DefaultLocation);
    return location;
}

}  // namespace

// The argument pack lets one function serve both the plain events and those that carry a message.
template <class... Args>
void AdsManager::listen(engine::Event<Args...>& event, void (AdsManager::*handler)(Args...)) {
    // The ad may outlive this component (an ad on screen finishes its show), so the listener checks first.
    event.add(this, [self = engine::Handle<AdsManager>(this), handler](Args... args) {
        if (AdsManager* manager = self.get()) (manager->*handler)(args...);
    });
}

void AdsManager::awake() {
    // The handle tests false once the earlier instance is destroyed, so a new one can then take
    // over.
    if (instance && instance.get() != this) {
        world().destroy(*this);
        return;
    }
    instance = this;
    world().dontDestroyOnLoad(object());
    readBuiltInUnits();
}

void AdsManager::readBuiltInUnits() {
    const AdUnitSettings* units = AdUnitSettings::load(world());
    if (!units) return;  // logged; the units stay as the scene set them
    testBannerAdId = units->testBannerAdId;
    testInterstitialAdId = units->testInterstitialAdId;
    // Only empty units are filled, so a value set by the scene wins. The test units above are
    // overwritten whatever the scene holds.
    if (BannerAdId.empty()) BannerAdId = testBannerAdId;
    if (InterstitialAdId.empty()) InterstitialAdId = testInterstitialAdId;
}

void AdsManager::start() {
    if (instance.get() != this) return;  // a later copy on its way out
    engine::AdNetworks& networks = engine::AdNetworks::of(world());
    // Registered before the network is initialised and before the first request goes out.
    if (showTestAds) networks.networkA().setTestDeviceIds({world().device().uniqueIdentifier()});
    networks.networkA().initialise([] {});
    if (bShowBannerAtStart) RequestBanner();
    RequestInterstitial();
    networks.networkB().initialise(NetBAdId);
    networks.networkC().cacheInterstitial(defaultLocation());
}

void AdsManager::ShowInterWithLodPanel() { startRoutine(showInterAfterPanel()); }

engine::Routine AdsManager::showInterAfterPanel() {
    setPanelShown(true);
    co_await engine::waitSeconds(0.5);
    ShowInter();
}

void AdsManager::ShowInter() {
    // The pointer is null until the first request. After a show the panel is left alone here,
    // because the opening event hides it.
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
        return;
    }
    RequestInterstitial();
    ShowNetC();
    setPanelShown(false);
}

void AdsManager::ShowNetB() { engine::AdNetworks::of(world()).networkB().showVideo(); }

void AdsManager::ShowNetC() {
    engine::AdNetworkC& networkC = engine::AdNetworks::of(world()).networkC();
    // With nothing cached this call shows nothing; it only prepares an ad for a later call.
    if (networkC.hasInterstitial(defaultLocation()))
        networkC.showInterstitial(defaultLocation());
    else
        networkC.cacheInterstitial(defaultLocation());
}

void AdsManager::ShowBanner() { RequestBanner(); }

void AdsManager::CloseBanner() {
    // The pointer stays set, so a later close or request calls destroy on the same banner again.
    if (bannerView) bannerView->destroy();
}

void AdsManager::RequestBanner() {
    if (!bHasBanner) return;
    // A banner still up would stay on screen out of CloseBanner's reach once the handle moves on.
    if (bannerView) bannerView->destroy();
    // With showTestAds on, the test unit is used even if the scene set its own.
    bannerView = engine::AdNetworks::of(world()).networkA().createBanner(
        showTestAds ? testBannerAdId : BannerAdId, engine::BannerSize::Standard, BannerAdPosition);
    // Listeners go on before the load, so an event raised during it still arrives.
    listen(bannerView->loaded, &AdsManager::HandleOnBannerAdLoaded);
    listen(bannerView->failedToLoad, &AdsManager::HandleOnBannerAdFailedToLoad);
    listen(bannerView->opening, &AdsManager::HandleOnBannerAdOpened);
    listen(bannerView->closed, &AdsManager::HandleOnBannerAdClosed);
    listen(bannerView->leavingApplication, &AdsManager::HandleOnBannerAdLeavingApplication);
    bannerView->load(engine::AdRequest{});
}

void AdsManager::RequestInterstitial() {
    // Assigning gives up only this component's share of the previous ad; another holder can keep
    // it alive.
    interstitial = engine::AdNetworks::of(world()).networkA().createInterstitial(
        showTestAds ? testInterstitialAdId : InterstitialAdId);
    listen(interstitial->loaded, &AdsManager::HandleOnAdLoaded);
    listen(interstitial->failedToLoad, &AdsManager::HandleOnAdFailedToLoad);
    listen(interstitial->opening, &AdsManager::HandleOnAdOpened);
    listen(interstitial->closed, &AdsManager::HandleOnAdClosed);
    listen(interstitial->leavingApplication, &AdsManager::HandleOnAdLeavingApplication);
    interstitial->load(engine::AdRequest{});
}

void AdsManager::setPanelShown(bool shown) {
    // Does nothing when no panel is set or it has been destroyed.
    if (engine::SceneObject* panel = Adloadpanel.get()) panel->setActive(shown);
}

void AdsManager::HandleOnAdLoaded() { engine::log::debug("HandleAdLoaded event received"); }

// Does not request again, which avoids a tight loop of failures; the next attempt comes from
// ShowInter.
void AdsManager::HandleOnAdFailedToLoad(const std::string& message) {
    setPanelShown(false);
    engine::log::debug("HandleFailedToReceiveAd event received with message: " + message);
}

void AdsManager::HandleOnAdOpened() {
    setPanelShown(false);
    engine::log::debug("HandleAdOpened event received");
}

void AdsManager::HandleOnAdClosed() {
    setPanelShown(false);
    engine::log::debug("HandleAdClosed event received");
    // Has the next interstitial loading before ShowInter is called again.
    RequestInterstitial();
}

void AdsManager::HandleOnAdLeavingApplication() { engine::log::debug("HandleAdLeavingApplication event received"); }

void AdsManager::HandleOnBannerAdLoaded() { engine::log::debug("Banner HandleAdLoaded event received"); }

// Only logged: a new banner comes from the next ShowBanner call.
void AdsManager::HandleOnBannerAdFailedToLoad(const std::string& message) {
    engine::log::debug("Banner HandleFailedToReceiveAd event received with message: " + message);
}

void AdsManager::HandleOnBannerAdOpened() { engine::log::debug("Banner HandleAdOpened event received"); }

void AdsManager::HandleOnBannerAdClosed() { engine::log::debug("Banner HandleAdClosed event received"); }

void AdsManager::HandleOnBannerAdLeavingApplication() {
    engine::log::debug("Banner HandleAdLeavingApplication event received");
}

}  // namespace game

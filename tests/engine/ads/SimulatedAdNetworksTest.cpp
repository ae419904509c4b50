/*
 * Drives the simulated networks by hand, without a world, and compares the events heard with the
 * expected lines. The fixture owns a fake device, the networks and one log; a test calls make()
 * before using the networks, listens to an ad, then alternates requests with update(seconds),
 * which moves time on and delivers the events waiting. A show or close takes effect at once, but
 * listeners hear of it in the next update, so update(0.0) serves to deliver events without letting
 * time pass. take() empties the log, so each comparison covers just what came since the one
 * before.
 */
#include "engine/core/DeviceServices.h"
#include "engine/ads/SimulatedAdNetworks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Every event an ad raises, as text, in the order heard.
class EventLog {
public:
    // The log's address is the key of each listener and is captured by it, so the log has to stay
    // in place while its ads can raise events. The lambdas hold no ad, which matters to the tests
    // about an ad's lifetime.
    template <class Ad>
    void listenToLoads(Ad& ad) {
        ad.loaded.add(this, [this] { lines.push_back("loaded"); });
        ad.failedToLoad.add(this, [this](const std::string& m) { lines.push_back("failedToLoad: " + m); });
        ad.opening.add(this, [this] { lines.push_back("opening"); });
        ad.closed.add(this, [this] { lines.push_back("closed"); });
    }
    void listen(InterstitialAd& ad) {
        listenToLoads(ad);
        ad.leavingApplication.add(this, [this] { lines.push_back("leavingApplication"); });
    }
    void listen(BannerAd& ad) {
        listenToLoads(ad);
        ad.leavingApplication.add(this, [this] { lines.push_back("leavingApplication"); });
    }
    void listen(RewardedAd& ad) {
        listenToLoads(ad);
        ad.started.add(this, [this] { lines.push_back("started"); });
        ad.failedToShow.add(this, [this](const std::string& m) { lines.push_back("failedToShow: " + m); });
        ad.earnedReward.add(this, [this](const AdReward& r) {
            lines.push_back("earnedReward: " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
        });
    }
    // The lines heard since the last call.
    std::vector<std::string> take() { return std::exchange(lines, {}); }

    // take() swaps in an empty list; calling it without a comparison discards what was heard
    // during a test's preparation.
    std::vector<std::string> lines;
};

using Lines = std::vector<std::string>;

class SimulatedAdNetworksTest : public ::testing::Test {
protected:
    // Has to run before the networks are used, since the pointer starts out null. A second call
    // replaces the earlier networks, and the tables below use that to start each case fresh. The
    // device is shared by reference, so changing device.reachable later still affects the next
    // load.
    SimulatedAdNetworks& make(AdSettings settings = AdSettings::defaults(), std::uint64_t seed = 1) {
        networks = std::make_unique<SimulatedAdNetworks>(std::move(settings), device, seed);
        return *networks;
    }

    // One update of 1.0 second outlasts the default delay of 0.5. The "loaded" line is taken out
    // of the log here, and the listeners stay attached, so a test that follows sees the events
    // from show() onwards.
    std::shared_ptr<InterstitialAd> loadedInterstitial() {
        auto ad = networks->networkA().createInterstitial("unit-i");
        events.listen(*ad);
        ad->load({});
        networks->update(1.0);
        EXPECT_EQ(events.take(), Lines{"loaded"});
        return ad;
    }

    std::shared_ptr<RewardedAd> loadedRewarded() {
        auto ad = networks->networkA().createRewarded("unit-r");
        events.listen(*ad);
        ad->load({});
        networks->update(1.0);
        EXPECT_EQ(events.take(), Lines{"loaded"});
        return ad;
    }

    FakeDeviceServices device;
    std::unique_ptr<SimulatedAdNetworks> networks;
    EventLog events;
};

TEST_F(SimulatedAdNetworksTest, ALoadCompletesOnceItsDelayHasPassed) {
    // The first case stops at 0.0 + 0.2 + 0.29 = 0.49 seconds and completes with 0.01 more. The
    // last adds thirty rounded steps of 1/60, whose sum need not be exactly 0.5, and the load
    // still has to complete on the thirtieth.
    const struct {
        double delay;
        std::vector<double> framesBefore;  // updates after which it is still loading
        double lastFrame;                  // the update that completes it
    } cases[] = {
        {0.5, {0.0, 0.2, 0.29}, 0.01},
        {0.5, {}, 0.5},
        {0.0, {}, 0.0},  // even without delay the outcome waits for the next update
        {0.5, std::vector<double>(29, 1.0 / 60), 1.0 / 60},
    };
    for (const auto& c : cases) {
        AdSettings settings;
        settings.interstitialA.loadDelaySeconds = c.delay;
        make(settings);
        auto ad = networks->networkA().createInterstitial("unit-i");
        events.listen(*ad);
        ad->load({});
        for (double frame : c.framesBefore) {
            networks->update(frame);
            EXPECT_FALSE(ad->isLoaded()) << "delay " << c.delay;
        }
        EXPECT_TRUE(events.take().empty());
        networks->update(c.lastFrame);
        EXPECT_TRUE(ad->isLoaded()) << "delay " << c.delay;
        EXPECT_EQ(events.take(), Lines{"loaded"});
    }
}

TEST_F(SimulatedAdNetworksTest, LoadOutcomesFollowTheSettingsAndTheDevice) {
    // The order of the checks shows in the case that is both offline and forced to fail: it
    // reports the network error. OfflineBehaviour::Ignore sets the device's state aside, so the
    // same unreachable device then yields a filled ad.
    const struct {
        const char* name;
        double fillRate;
        std::optional<std::string> failureMessage;
        OfflineBehaviour offline;
        Reachability reachable;
        std::string expected;
    } cases[] = {
        {"filled", 1.0, {}, OfflineBehaviour::Fail, Reachability::ViaLocalAreaNetwork, "loaded"},
        {"never filled", 0.0, {}, OfflineBehaviour::Fail, Reachability::ViaCarrierDataNetwork, "failedToLoad: No fill"},
        {"forced failure", 1.0, "Internal error", OfflineBehaviour::Fail, Reachability::ViaLocalAreaNetwork,
         "failedToLoad: Internal error"},
        {"offline", 1.0, {}, OfflineBehaviour::Fail, Reachability::NotReachable, "failedToLoad: Network Error"},
        {"offline before a forced failure", 1.0, "Internal error", OfflineBehaviour::Fail, Reachability::NotReachable,
         "failedToLoad: Network Error"},
        {"offline ignored", 1.0, {}, OfflineBehaviour::Ignore, Reachability::NotReachable, "loaded"},
    };
    for (const auto& c : cases) {
        AdSettings settings;
        settings.interstitialA.fillRate = c.fillRate;
        settings.interstitialA.failureMessage = c.failureMessage;
        settings.interstitialA.offline = c.offline;
        device.reachable = c.reachable;
        make(settings);
        auto ad = networks->networkA().createInterstitial("unit-i");
        events.listen(*ad);
        ad->load({});
        networks->update(0.5);
        EXPECT_EQ(events.take(), Lines{c.expected}) << c.name;
        EXPECT_EQ(ad->isLoaded(), c.expected == "loaded") << c.name;
    }
}

TEST_F(SimulatedAdNetworksTest, APartialFillRateRepeatsWithTheSeed) {
    AdSettings settings;
    settings.interstitialA.fillRate = 0.5;
    // Each call builds new networks, so the random sequence starts again from the seed and the 40
    // draws can be compared one by one.
    const auto outcomes = [&](std::uint64_t seed) {
        make(settings, seed);
        std::vector<bool> filled;
        for (int i = 0; i < 40; ++i) {
            auto ad = networks->networkA().createInterstitial("unit-i");
            ad->load({});
            networks->update(0.5);
            filled.push_back(ad->isLoaded());
        }
        return filled;
    };
    const std::vector<bool> first = outcomes(7);
    EXPECT_EQ(outcomes(7), first);
    // Without both results in the list, a rate treated as always or never filled would repeat
    // perfectly and pass.
    EXPECT_NE(std::count(first.begin(), first.end(), true), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), false), 0);
}

TEST_F(SimulatedAdNetworksTest, EventsArriveOnlyFromUpdate) {
    AdSettings settings;
    // With no delay to wait for, whatever is still missing before update() is held back by
    // delivery and not by time.
    settings.interstitialA.loadDelaySeconds = 0.0;
    make(settings);
    bool initialised = false;
    networks->networkA().initialise([&] { initialised = true; });
    EXPECT_FALSE(initialised);

    auto ad = networks->networkA().createInterstitial("unit-i");
    events.listen(*ad);
    ad->load({});
    EXPECT_FALSE(ad->isLoaded());
    networks->update(0.0);
    EXPECT_TRUE(initialised);
    EXPECT_EQ(events.take(), Lines{"loaded"});

    ad->show();
    EXPECT_TRUE(networks->fullScreenAd().has_value());  // on screen at once, but not told yet
    EXPECT_TRUE(events.take().empty());
    networks->update(0.0);
    EXPECT_EQ(events.take(), Lines{"opening"});

    EXPECT_EQ(networks->close(), AdScreenResult::Closed);
    EXPECT_TRUE(events.take().empty());
    networks->update(0.0);
    EXPECT_EQ(events.take(), Lines{"closed"});
}

TEST_F(SimulatedAdNetworksTest, AListenerThatShowsAnAdHearsItsOpeningInTheNextUpdate) {
    make();
    auto ad = networks->networkA().createInterstitial("unit-i");
    events.listen(*ad);
    // The key is the fixture, so this listener stands beside the log's own. Its show() runs while
    // update is delivering; the opening it raises is left for the next update, so listeners that
    // answer events with requests cannot keep one update running.
    ad->loaded.add(this, [&] { ad->show(); });
    ad->load({});
    networks->update(0.5);
    EXPECT_EQ(events.take(), Lines{"loaded"});
    networks->update(0.0);
    EXPECT_EQ(events.take(), Lines{"opening"});
}

TEST_F(SimulatedAdNetworksTest, AnInterstitialIsUsedOnceAndShowsItsStateOnScreen) {
    make();
    auto ad = loadedInterstitial();
    ad->show();
    EXPECT_FALSE(ad->isLoaded());
    networks->update(2.0);
    const auto shown = networks->fullScreenAd();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->kind, AdKind::Interstitial);
    EXPECT_EQ(shown->network, AdNetworkId::A);
    EXPECT_EQ(shown->unitId, "unit-i");
    EXPECT_EQ(shown->title, "Test interstitial (network A)");
    EXPECT_DOUBLE_EQ(shown->shownSeconds, 2.0);
    EXPECT_TRUE(shown->closeAllowed);

    // Had this call been queued behind the ad on screen, another opening would follow the close;
    // the final comparison finds a single pair.
    ad->show();  // used: nothing more appears
    EXPECT_EQ(networks->close(), AdScreenResult::Closed);
    networks->update(0.0);
    EXPECT_FALSE(networks->fullScreenAd().has_value());
    EXPECT_EQ(networks->close(), AdScreenResult::NothingOnScreen);
    EXPECT_EQ(events.take(), (Lines{"opening", "closed"}));
}

TEST_F(SimulatedAdNetworksTest, ARewardedVideoPaysOnlyOnceItHasPlayed) {
    AdSettings settings;
    settings.rewardedA.videoSeconds = 5.0;
    settings.rewardedA.rewardType = "gems";
    settings.rewardedA.rewardAmount = 3;
    make(settings);
    auto ad = loadedRewarded();
    ad->show();
    networks->update(0.0);
    EXPECT_EQ(events.take(), (Lines{"opening", "started"}));

    networks->update(4.9);
    EXPECT_TRUE(events.take().empty());
    auto shown = networks->fullScreenAd();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->title, "Test rewarded video (network A)");
    // 5.0 - 4.9 is not exactly 0.1 in binary, so a tolerance is needed. Below, the finished video
    // is compared with 0.0 exactly and may not leave a small remainder.
    EXPECT_NEAR(shown->remainingSeconds, 0.1, 1e-9);
    EXPECT_FALSE(shown->closeAllowed);
    EXPECT_EQ(networks->close(), AdScreenResult::NotClosableYet);

    networks->update(0.1);
    EXPECT_EQ(events.take(), Lines{"earnedReward: gems 3"});
    shown = networks->fullScreenAd();
    ASSERT_TRUE(shown.has_value());
    EXPECT_TRUE(shown->closeAllowed);
    EXPECT_TRUE(shown->rewardEarned);
    EXPECT_EQ(shown->remainingSeconds, 0.0);

    EXPECT_EQ(networks->close(), AdScreenResult::Closed);
    networks->update(0.0);
    EXPECT_EQ(events.take(), Lines{"closed"});
}

TEST_F(SimulatedAdNetworksTest, SkippingAVideoClosesItWithoutAReward) {
    make();
    auto ad = loadedRewarded();
    ad->show();
    networks->update(2.0);
    EXPECT_EQ(networks->skip(), AdScreenResult::Closed);
    // Ten seconds would carry the video well past its end, so a reward still pending after the
    // skip would appear in the log.
    networks->update(10.0);
    EXPECT_EQ(events.take(), (Lines{"opening", "started", "closed"}));
    EXPECT_EQ(networks->skip(), AdScreenResult::NothingOnScreen);
}

TEST_F(SimulatedAdNetworksTest, ShowingARewardedVideoThatHasNotLoadedFailsToShow) {
    make();
    auto ad = networks->networkA().createRewarded("unit-r");
    events.listen(*ad);
    ad->show();
    EXPECT_TRUE(events.take().empty());
    networks->update(0.0);
    EXPECT_EQ(events.take(), Lines{"failedToShow: The ad is not loaded"});
    EXPECT_FALSE(networks->fullScreenAd().has_value());
}

TEST_F(SimulatedAdNetworksTest, FullScreenAdsWaitTheirTurn) {
    make();
    auto first = loadedInterstitial();
    auto second = loadedInterstitial();
    first->show();
    // Both ads are loaded and write to the same log, so the single opening shows that the second
    // is waiting.
    second->show();
    networks->update(0.0);
    EXPECT_EQ(events.take(), Lines{"opening"});
    const std::uint64_t firstId = networks->fullScreenAd()->id;
    EXPECT_EQ(networks->close(), AdScreenResult::Closed);
    // One update tells of the first ad's end and the second's start, in that order. The second has
    // its own id, so a click meant for the first cannot land on it.
    networks->update(0.0);
    EXPECT_EQ(events.take(), (Lines{"closed", "opening"}));
    ASSERT_TRUE(networks->fullScreenAd().has_value());
    EXPECT_NE(networks->fullScreenAd()->id, firstId);
    EXPECT_EQ(networks->fullScreenAd()->shownSeconds, 0.0);
}

TEST_F(SimulatedAdNetworksTest, ABannerStaysOnScreenFromItsLoadUntilDestroyed) {
    make();
    auto banner = networks->networkA().createBanner("unit-b", BannerSize::Standard, BannerPosition::TopLeft);
    events.listen(*banner);
    banner->load({});
    // No show() is called in this test: the banner appears by itself when its load completes, and
    // until then the screen is empty.
    EXPECT_TRUE(networks->onScreen().empty());
    networks->update(0.5);
    EXPECT_EQ(events.take(), Lines{"loaded"});
    // The result is a snapshot: screen[0].id can still be read after the banner is gone, and
    // click() then answers false for it.
    auto screen = networks->onScreen();
    ASSERT_EQ(screen.size(), 1u);
    EXPECT_EQ(screen[0].kind, AdKind::Banner);
    EXPECT_EQ(screen[0].position, BannerPosition::TopLeft);
    EXPECT_EQ(screen[0].title, "Test banner (network A)");
    EXPECT_FALSE(screen[0].closeAllowed);
    EXPECT_FALSE(networks->fullScreenAd().has_value());

    EXPECT_TRUE(networks->click(screen[0].id));
    networks->update(0.0);
    EXPECT_EQ(events.take(), (Lines{"opening", "leavingApplication", "closed"}));

    banner->destroy();
    // Destroying twice has no further effect, and a destroyed banner ignores a later load: nothing
    // appears and nothing is reported.
    banner->destroy();
    EXPECT_TRUE(networks->onScreen().empty());
    EXPECT_FALSE(networks->click(screen[0].id));
    banner->load({});
    networks->update(1.0);
    EXPECT_TRUE(networks->onScreen().empty());
    EXPECT_TRUE(events.take().empty());
}

TEST_F(SimulatedAdNetworksTest, ADestroyedBannerStaysSilentAboutEventsAlreadyRaised) {
    make();
    auto banner = networks->networkA().createBanner("unit-b", BannerSize::Standard, BannerPosition::Bottom);
    events.listen(*banner);
    banner->load({});
    networks->update(0.5);
    events.take();
    EXPECT_TRUE(networks->click(networks->onScreen().at(0).id));
    // The click has already queued its three events; destroying the banner before the update has
    // to silence them.
    banner->destroy();
    networks->update(0.0);
    EXPECT_TRUE(events.take().empty());
}

TEST_F(SimulatedAdNetworksTest, ClickingAnInterstitialReportsLeavingTheApplication) {
    make();
    auto ad = loadedInterstitial();
    ad->show();
    networks->update(0.0);
    EXPECT_TRUE(networks->click(networks->fullScreenAd()->id));
    networks->update(0.0);
    // No closed event comes with the click, unlike a banner's: the interstitial was already open
    // and stays on screen afterwards.
    EXPECT_EQ(events.take(), (Lines{"opening", "leavingApplication"}));
    EXPECT_TRUE(networks->fullScreenAd().has_value());
}

TEST_F(SimulatedAdNetworksTest, AnAdNobodyHoldsStopsLoading) {
    make();
    auto ad = networks->networkA().createInterstitial("unit-i");
    events.listen(*ad);
    ad->load({});
    const std::weak_ptr<InterstitialAd> watch = ad;
    ad.reset();
    // Expiring at once shows that the networks keep no owning reference while an ad loads;
    // dropping the handle cancels the load.
    EXPECT_TRUE(watch.expired());
    networks->update(1.0);
    EXPECT_TRUE(events.take().empty());
}

TEST_F(SimulatedAdNetworksTest, AnAdOnScreenOutlivesItsHandleUntilClosed) {
    make();
    auto ad = loadedInterstitial();
    ad->show();
    const std::weak_ptr<InterstitialAd> watch = ad;
    ad.reset();
    networks->update(0.0);
    // Once shown, the ad is kept alive by the networks, since its closed event is still to come.
    // They let go after delivering it, as the last check shows.
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(networks->close(), AdScreenResult::Closed);
    networks->update(0.0);
    EXPECT_EQ(events.take(), (Lines{"opening", "closed"}));
    EXPECT_TRUE(watch.expired());
}

TEST_F(SimulatedAdNetworksTest, AnAdKeptPastItsNetworksDoesNothing) {
    make();
    auto ad = loadedInterstitial();
    // The handle outlives the networks here, so show() and load() must do nothing when there is
    // nobody left to serve them.
    networks.reset();
    ad->show();
    ad->load({});
    EXPECT_TRUE(events.take().empty());
}

TEST_F(SimulatedAdNetworksTest, NetworkBNeedsAGameIdAndFetchesAnotherVideoAfterEachShow) {
    AdSettings settings;
    settings.videoB.videoSeconds = 3.0;
    make(settings);
    AdNetworkB& b = networks->networkB();
    b.initialise("");
    // A full second would complete a fetch of 0.5 seconds, so not being ready means the empty id
    // started none.
    networks->update(1.0);
    EXPECT_FALSE(b.isReady());
    b.showVideo();
    EXPECT_FALSE(networks->fullScreenAd().has_value());

    b.initialise("1234567");
    EXPECT_FALSE(b.isReady());
    networks->update(0.5);
    ASSERT_TRUE(b.isReady());
    b.showVideo();
    EXPECT_FALSE(b.isReady());
    auto shown = networks->fullScreenAd();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->kind, AdKind::Video);
    EXPECT_EQ(shown->title, "Test video (network B)");
    EXPECT_EQ(shown->unitId, "1234567");
    EXPECT_EQ(networks->close(), AdScreenResult::NotClosableYet);
    networks->update(3.0);
    EXPECT_FALSE(networks->fullScreenAd()->rewardEarned);  // a plain video pays nothing
    EXPECT_EQ(networks->close(), AdScreenResult::Closed);
    // The test does not ask for the next video: the network fetches it itself, and it is ready at
    // the latest 0.5 seconds after the close.
    networks->update(0.5);
    EXPECT_TRUE(b.isReady());
}

TEST_F(SimulatedAdNetworksTest, NetworkBFetchesAgainWhenAShowFindsNoVideo) {
    device.reachable = Reachability::NotReachable;
    make();
    AdNetworkB& online = networks->networkB();
    online.initialise("1234567");
    networks->update(0.5);
    EXPECT_FALSE(online.isReady());
    device.reachable = Reachability::ViaLocalAreaNetwork;
    online.showVideo();  // nothing to show; starts a new fetch
    EXPECT_FALSE(networks->fullScreenAd().has_value());
    networks->update(0.5);
    EXPECT_TRUE(online.isReady());
}

TEST_F(SimulatedAdNetworksTest, NetworkCCachesShowsAndUsesUpAnInterstitialPerLocation) {
    make();
    AdNetworkC& c = networks->networkC();
    const std::string location(AdNetworkC::DefaultLocation);
    c.showInterstitial(location);
    EXPECT_FALSE(networks->fullScreenAd().has_value());
    // Network C is used without an initialise call. Each location has its own cached ad, so
    // filling this one leaves "Other" empty.
    c.cacheInterstitial(location);
    EXPECT_FALSE(c.hasInterstitial(location));
    networks->update(0.5);
    EXPECT_TRUE(c.hasInterstitial(location));
    EXPECT_FALSE(c.hasInterstitial("Other"));
    c.showInterstitial(location);
    EXPECT_FALSE(c.hasInterstitial(location));
    const auto shown = networks->fullScreenAd();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->network, AdNetworkId::C);
    EXPECT_EQ(shown->unitId, "Default");
    EXPECT_EQ(shown->title, "Test interstitial (network C)");
    EXPECT_TRUE(shown->closeAllowed);
}

TEST_F(SimulatedAdNetworksTest, NetworkCCanCacheAgainAfterAFailure) {
    device.reachable = Reachability::NotReachable;
    make();
    AdNetworkC& c = networks->networkC();
    c.cacheInterstitial("Default");
    networks->update(0.5);
    EXPECT_FALSE(c.hasInterstitial("Default"));
    device.reachable = Reachability::ViaLocalAreaNetwork;
    // The failed attempt must not count as still pending, or this second request would be
    // swallowed and the location stay empty.
    c.cacheInterstitial("Default");
    networks->update(0.5);
    EXPECT_TRUE(c.hasInterstitial("Default"));
}

TEST_F(SimulatedAdNetworksTest, TheOverlayIsShownTheScreenAfterEveryUpdate) {
    make();
    RecordingAdOverlay overlay;
    networks->setOverlay(&overlay);
    auto banner = networks->networkA().createBanner("unit-b", BannerSize::Standard, BannerPosition::Bottom);
    banner->load({});
    auto ad = networks->networkA().createRewarded("unit-r");
    ad->load({});
    // Both loads finish in this update; the video is shown after it, so the next 1.0 second leaves
    // 5.0 - 1.0 = 4.0 to play.
    networks->update(0.5);
    ad->show();
    networks->update(1.0);
    ASSERT_EQ(overlay.current.size(), 2u);
    EXPECT_EQ(overlay.current[0].kind, AdKind::Banner);
    EXPECT_EQ(overlay.current[1].kind, AdKind::RewardedVideo);  // full screen last, on top
    EXPECT_NEAR(overlay.current[1].remainingSeconds, 4.0, 1e-9);
    EXPECT_EQ(networks->skip(), AdScreenResult::Closed);
    networks->update(0.0);
    EXPECT_EQ(overlay.current.size(), 1u);
    // The banner was on screen after three updates but is listed once, so appeared records
    // arrivals and not each presentation.
    EXPECT_EQ(overlay.appeared, (Lines{"Test banner (network A)", "Test rewarded video (network A)"}));
}

TEST_F(SimulatedAdNetworksTest, TheCallsAreRecordedInOrder) {
    make();
    networks->networkA().setTestDeviceIds({"device-1", "device-2"});
    networks->networkA().initialise({});
    auto ad = networks->networkA().createInterstitial("unit-i");
    ad->load({});
    networks->networkB().initialise("42");
    networks->networkC().cacheInterstitial("Default");
    const std::vector<AdCall> expected = {
        {AdNetworkId::A, "setTestDeviceIds", "device-1, device-2"},
        {AdNetworkId::A, "initialise", ""},
        {AdNetworkId::A, "load interstitial", "unit-i"},
        {AdNetworkId::B, "initialise", "42"},
        {AdNetworkId::C, "cacheInterstitial", "Default"},
    };
    // No update has run yet, so calls are recorded when they are made. Creating the interstitial
    // leaves no entry; loading it does, with its unit id. The device ids are joined with a comma
    // and a space.
    EXPECT_EQ(networks->calls(), expected);
    EXPECT_TRUE(networks->networkAInitialised());
    EXPECT_EQ(networks->testDeviceIds(), (Lines{"device-1", "device-2"}));
    // Calling an empty std::function throws, so the networks must test for it before delivering.
    networks->update(0.0);  // an empty completion callback is fine
}

}  // namespace
}  // namespace engine

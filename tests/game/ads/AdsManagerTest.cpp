/*
 * Checks AdsManager from outside, by comparing the calls recorded by simulated ad networks, the
 * handlers' log lines and the loading panel's state with expected ones. A test builds a fresh
 * AdsTestWorld, spawns a manager (which awakes at once) and runs a frame to start it. It then
 * usually calls newCalls() to discard the calls made at start, acts, and compares what was added.
 * Network events arrive while frames run, so an action is often followed by a frame before its
 * effect is checked. AdsManager::instance is static and outlives any one world, so tables that
 * need several worlds build one per case inside the loop.
 */
#include "AdsTestWorld.h"

#include "engine/core/ContentError.h"
#include "engine/core/TreeReader.h"
#include "game/ads/AdUnitSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using engine::AdCall;
using engine::AdKind;
using engine::AdNetworkId;
using testing::AdsTestWorld;
using Calls = std::vector<AdCall>;

// Throws instead of using a gtest ASSERT, which can't be used in a function that returns a value.
// gtest reports the exception as a failure of the running test, and no null pointer is
// dereferenced.
const AdUnitSettings& unitsOf(AdsTestWorld& env) {
    const AdUnitSettings* units = AdUnitSettings::load(env.world);
    if (!units) throw std::runtime_error("the AdUnits asset did not load");
    return *units;
}

// Drops the panel state and call count of each line but keeps the order, for tests that care only
// about which lines were written.
std::vector<std::string> textOf(const std::vector<testing::LoggedLine>& lines) {
    std::vector<std::string> texts;
    for (const auto& line : lines) texts.push_back(line.text);
    return texts;
}

// Entries of any kind other than Banner add 0, so the result can be compared with exactly 0 or 1
// whatever else is on screen.
std::size_t bannersOnScreen(const engine::SimulatedAdNetworks& networks) {
    std::size_t count = 0;
    for (const auto& ad : networks.onScreen()) count += ad.kind == AdKind::Banner ? 1 : 0;
    return count;
}

// The ids are written out here on purpose. The other tests compare with whatever the AdUnits asset
// holds, so they would still pass if its values were changed; this one would not.
TEST(AdUnits, TheBuiltInUnitsAreTheTestUnitsNetworkAPublishes) {
    AdsTestWorld env;
    const AdUnitSettings& units = unitsOf(env);
    EXPECT_EQ(units.testBannerAdId, "ca-app-pub-3940256099942544/6300978111");
    EXPECT_EQ(units.testInterstitialAdId, "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(units.testRewardedAdId, "ca-app-pub-3940256099942544/5224354917");
}

// Reads one object tree from content text into the world, as a scene load does.
engine::SceneObject& readIntoWorld(AdsTestWorld& env, const std::string& text) {
    // The order matters: a component can name an object that comes later in the text, as
    // "/Ads/Loading" does below, so references are resolved only once the whole tree has been
    // read, and the tree is taken after that.
    engine::TreeReader reader(env.world, "test-scene.json");
    reader.readRoot(nlohmann::json::parse(text));
    reader.resolveReferences();
    auto tree = reader.take();
    // Taken before the move, since the list must not be read after it. The reference is to the
    // object itself, not to its place in the list, so it stays good once the world owns the tree.
    engine::SceneObject& root = *tree.front();
    env.world.adopt(std::move(tree), nullptr);
    return root;
}

TEST(AdsManager, ContentSetsItsFieldsByName) {
    AdsTestWorld env;
    // The panel is listed after the component that refers to it, and is inactive, so this also
    // covers a forward reference to an object that isn't active.
    engine::SceneObject& root = readIntoWorld(env, R"({
        "name": "Ads",
        "components": [{"type": "AdsManager", "Adloadpanel": "/Ads/Loading", "BannerAdId": "banner-unit",
                        "InterstitialAdId": "interstitial-unit", "BannerAdPosition": "BottomLeft",
                        "bHasBanner": true, "bShowBannerAtStart": true, "NetBAdId": "1234567",
                        "showTestAds": false}],
        "children": [{"name": "Loading", "active": false}]
    })");
    const AdsManager* manager = root.getComponent<AdsManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->Adloadpanel.get(), root.find("Loading"));
    EXPECT_EQ(manager->BannerAdId, "banner-unit");
    EXPECT_EQ(manager->InterstitialAdId, "interstitial-unit");
    EXPECT_EQ(manager->BannerAdPosition, engine::BannerPosition::BottomLeft);
    EXPECT_TRUE(manager->bHasBanner);
    EXPECT_TRUE(manager->bShowBannerAtStart);
    EXPECT_EQ(manager->NetBAdId, "1234567");
    EXPECT_FALSE(manager->showTestAds);

    // The failure line is reached only if reading returns normally. An exception of another type
    // isn't caught here and fails the test as well.
    try {
        readIntoWorld(env, R"({"name": "Bad", "components": [{"type": "AdsManager", "BannerAdPosition": "Middle"}]})");
        ADD_FAILURE() << "an unknown banner position was accepted";
    } catch (const engine::ContentError& e) {
        // The error names the component type and the field, joined by a dot, so a content author
        // can find the bad value.
        EXPECT_EQ(e.field(), "AdsManager.BannerAdPosition");
        // The message must also offer the accepted names; finding one of them, TopLeft, stands for
        // the list.
        EXPECT_NE(std::string(e.what()).find("TopLeft"), std::string::npos) << e.what();
    }
}

TEST(AdsManager, StartsTheNetworksOnceInOrder) {
    // The first three flags are the input and the last two the expected outcome: testUnits follows
    // showTestAds, and banner needs both bHasBanner and bShowBannerAtStart. The last two rows each
    // turn off one of that pair.
    const struct {
        const char* name;
        bool showTestAds, bHasBanner, bShowBannerAtStart;
        bool testUnits, banner;
    } cases[] = {
        {"test ads with a banner", true, true, true, true, true},
        {"release ads with a banner", false, true, true, false, true},
        {"banner at start but no banners", false, false, true, false, false},
        {"banners but none at start", true, true, false, true, false},
    };
    for (const auto& c : cases) {
        AdsTestWorld env;
        // Set before the manager exists, so that the id is in place whenever the manager reads it;
        // it must come back as the test device id.
        env.device.identifier = "device-42";
        AdsManager& manager = env.spawnManager([&](AdsManager& m) {
            m.BannerAdId = "release-banner";
            m.InterstitialAdId = "release-interstitial";
            m.NetBAdId = "1234567";
            m.showTestAds = c.showTestAds;
            m.bHasBanner = c.bHasBanner;
            m.bShowBannerAtStart = c.bShowBannerAtStart;
        });
        // Awaking already claims the instance, while the networks are left alone until the first
        // frame.
        EXPECT_EQ(AdsManager::instance.get(), &manager) << c.name;
        EXPECT_TRUE(env.newCalls().empty()) << c.name << ": nothing before start";
        const AdUnitSettings& units = unitsOf(env);

        // Built in the order the manager must use. The whole list is compared, so a missing, extra
        // or swapped call fails. For release ads with a banner it is five calls: A initialise,
        // banner, interstitial, then B and C.
        Calls expected;
        if (c.testUnits) expected.push_back({AdNetworkId::A, "setTestDeviceIds", "device-42"});
        expected.push_back({AdNetworkId::A, "initialise", ""});
        if (c.banner)
            expected.push_back({AdNetworkId::A, "load banner", c.testUnits ? units.testBannerAdId : "release-banner"});
        expected.push_back(
            {AdNetworkId::A, "load interstitial", c.testUnits ? units.testInterstitialAdId : "release-interstitial"});
        expected.push_back({AdNetworkId::B, "initialise", "1234567"});
        expected.push_back({AdNetworkId::C, "cacheInterstitial", "Default"});

        env.world.frame(AdsTestWorld::Frame);
        EXPECT_EQ(env.newCalls(), expected) << c.name;
        EXPECT_EQ(env.networks.testDeviceIds(), c.testUnits ? std::vector<std::string>{"device-42"}
                                                            : std::vector<std::string>{})
            << c.name;
        // Sixty more frames, in which the requested ads have time to load, must add no call.
        env.run(1.0);
        EXPECT_TRUE(env.newCalls().empty()) << c.name << ": started once";
    }
}

TEST(AdsManager, EmptyReleaseUnitsAreTheBuiltInTestUnits) {
    AdsTestWorld env;
    // Both unit ids are left unset. They are already filled in when spawnManager returns, before
    // any frame, so the checks below come ahead of the start.
    AdsManager& manager = env.spawnManager([](AdsManager& m) { m.bHasBanner = true; });
    const AdUnitSettings& units = unitsOf(env);
    EXPECT_EQ(manager.BannerAdId, units.testBannerAdId);
    EXPECT_EQ(manager.InterstitialAdId, units.testInterstitialAdId);
    env.world.frame(AdsTestWorld::Frame);
    // Called for its side effect: it moves the mark past the start calls, so the next newCalls()
    // holds only what ShowBanner did.
    env.newCalls();
    manager.ShowBanner();
    EXPECT_EQ(env.newCalls(), (Calls{{AdNetworkId::A, "load banner", units.testBannerAdId}}));
}

TEST(AdsManager, WithoutBannersNoBannerIsEverCreated) {
    AdsTestWorld env;
    // Asks for a banner at start while banners are off, so bHasBanner must win there as well as in
    // the direct calls below.
    AdsManager& manager = env.spawnManager([](AdsManager& m) {
        m.bHasBanner = false;
        m.bShowBannerAtStart = true;
    });
    env.world.frame(AdsTestWorld::Frame);
    manager.ShowBanner();
    manager.CloseBanner();
    env.run(1.0);
    // Goes through the full history rather than newCalls(), so the calls made at start are covered
    // too.
    for (const AdCall& call : env.networks.calls())
        EXPECT_EQ(call.operation.find("banner"), std::string::npos) << call.operation;
    EXPECT_EQ(bannersOnScreen(env.networks), 0u);
}

TEST(AdsManager, ShowInterWithLodPanelShowsThePanelForHalfASecondOfGameTime) {
    AdsTestWorld env;
    AdsManager& manager = env.spawnManager();
    env.run(1.0);
    // Makes sure that an interstitial is ready. Without one the wait below would end in the
    // fallback and not in an ad from network A.
    ASSERT_EQ(textOf(env.handlerLines()), std::vector<std::string>{"HandleAdLoaded event received"});

    const double shownAt = env.world.time().time();
    ASSERT_TRUE(manager.callOperation("ShowInterWithLodPanel"));
    EXPECT_TRUE(env.panel->activeSelf());
    int frames = 0;
    // The limit of 120 frames, 2 s, ends the loop with a failed assertion below if the ad never
    // comes.
    while (!env.networks.fullScreenAd() && frames < 120) {
        EXPECT_TRUE(env.panel->activeSelf()) << "frame " << frames;
        env.world.frame(AdsTestWorld::Frame);
        ++frames;
    }
    ASSERT_TRUE(env.networks.fullScreenAd().has_value());
    EXPECT_EQ(env.networks.fullScreenAd()->network, AdNetworkId::A);
    const double waited = env.world.time().time() - shownAt;
    // Half a second is 30 frames of 1/60 s. The small tolerance absorbs rounding in the summed
    // frame times, and the upper bound allows less than one extra frame.
    EXPECT_GE(waited, 0.5 - 1e-9);
    EXPECT_LT(waited, 0.5 + AdsTestWorld::Frame);

    env.world.frame(AdsTestWorld::Frame);  // the network reports the opening in the next frame
    EXPECT_FALSE(env.panel->activeSelf());
}

TEST(AdsManager, ShowInterWithLodPanelNeverEndsWhileTheGameIsPaused) {
    AdsTestWorld env;
    AdsManager& manager = env.spawnManager();
    env.run(1.0);
    env.newCalls();
    // With a time scale of 0, frames still run but game time stands still, so 5 real seconds, ten
    // times the wait, must not finish it.
    env.world.time().setTimeScale(0.0f);
    manager.ShowInterWithLodPanel();
    env.run(5.0);
    EXPECT_TRUE(env.panel->activeSelf());
    EXPECT_FALSE(env.networks.fullScreenAd().has_value());
    EXPECT_TRUE(env.newCalls().empty());

    env.world.time().setTimeScale(1.0f);
    // The interrupted wait carries on without a new request: 0.6 s is 36 frames, more than the 30
    // it needs.
    env.run(0.6);
    EXPECT_TRUE(env.networks.fullScreenAd().has_value());
}

TEST(AdsManager, ShowInterWithNothingLoadedRequestsAnewAndFallsBackToNetworkC) {
    // With a fill rate of 0, A's request fails while C's cached ad has a second to arrive, so C
    // shows it. With a wait of 0, only the start frame has run and neither network has an ad, so C
    // is asked to cache one and nothing is shown.
    const struct {
        const char* name;
        double interstitialFillRate;
        double waitBefore;  // after start
        Calls expected;
        bool networkCShown;
    } cases[] = {
        {"network C has one cached", 0.0, 1.0,
         {{AdNetworkId::A, "load interstitial", ""}, {AdNetworkId::C, "showInterstitial", "Default"}}, true},
        {"nothing has loaded yet", 1.0, 0.0,
         {{AdNetworkId::A, "load interstitial", ""}, {AdNetworkId::C, "cacheInterstitial", "Default"}}, false},
    };
    for (const auto& c : cases) {
        engine::AdSettings settings;
        settings.interstitialA.fillRate = c.interstitialFillRate;
        AdsTestWorld env(settings);
        AdsManager& manager = env.spawnManager();
        env.world.frame(AdsTestWorld::Frame);
        env.run(c.waitBefore);
        env.newCalls();
        // Shown by hand, so that ShowInter hiding it can be seen; the panel starts out hidden.
        env.panel->setActive(true);

        manager.ShowInter();
        EXPECT_FALSE(env.panel->activeSelf()) << c.name;
        Calls expected = c.expected;
        // The table leaves this subject empty because the unit id comes from content, which needs
        // a world to load.
        expected[0].subject = unitsOf(env).testInterstitialAdId;
        EXPECT_EQ(env.newCalls(), expected) << c.name;
        const auto shown = env.networks.fullScreenAd();
        EXPECT_EQ(shown.has_value(), c.networkCShown) << c.name;
        if (shown) {
            EXPECT_EQ(shown->network, AdNetworkId::C) << c.name;
        }
    }
}

TEST(AdsManager, ClosingAnInterstitialStartsTheNextRequest) {
    AdsTestWorld env;
    AdsManager& manager = env.spawnManager();
    env.run(1.0);
    const std::string unit = unitsOf(env).testInterstitialAdId;
    // The second round can only show an ad if the request made on closing the first one really
    // loaded.
    for (int round = 0; round < 2; ++round) {
        manager.ShowInter();
        env.world.frame(AdsTestWorld::Frame);
        ASSERT_TRUE(env.networks.fullScreenAd().has_value()) << "round " << round;
        // Drops the call that showed the ad, leaving just what closing causes.
        env.newCalls();
        env.panel->setActive(true);
        ASSERT_EQ(env.networks.close(), engine::AdScreenResult::Closed);
        env.world.frame(AdsTestWorld::Frame);
        EXPECT_FALSE(env.panel->activeSelf());
        EXPECT_EQ(env.newCalls(), (Calls{{AdNetworkId::A, "load interstitial", unit}})) << "round " << round;
        env.run(0.5);  // the next one loads and the round repeats
    }
}

TEST(AdsManager, InterstitialHandlersLogTheirLinesAfterHidingThePanel) {
    AdsTestWorld env;
    AdsManager& manager = env.spawnManager();
    env.panel->setActive(true);
    env.run(1.0);
    // Taken after the ad has loaded. The first expected line carries this same count, which shows
    // that loading was reported with no call made since the start.
    const std::size_t callsAtStart = env.networks.calls().size();
    manager.ShowInter();
    env.world.frame(AdsTestWorld::Frame);
    // Opening has just hidden the panel. It is shown again so that the next line can tell whether
    // the click handler hides it too, which it must not.
    env.panel->setActive(true);
    env.networks.click(env.networks.fullScreenAd()->id);
    env.world.frame(AdsTestWorld::Frame);
    const std::size_t callsBeforeClose = env.networks.calls().size();
    env.networks.close();
    env.world.frame(AdsTestWorld::Frame);

    // The flag is the panel's state at the moment of writing: false for opened and closed, whose
    // handlers hide it first, and true for loaded and leaving, which don't touch it. The + 1 is
    // the call that showed the ad.
    const std::vector<testing::LoggedLine> expected = {
        {"HandleAdLoaded event received", true, callsAtStart},
        {"HandleAdOpened event received", false, callsAtStart + 1},
        {"HandleAdLeavingApplication event received", true, callsAtStart + 1},
        {"HandleAdClosed event received", false, callsBeforeClose},  // the new request follows the line
    };
    EXPECT_EQ(env.handlerLines(), expected);
    // Closing adds exactly one call, the next interstitial request.
    EXPECT_EQ(env.networks.calls().size(), callsBeforeClose + 1);
}

TEST(AdsManager, AFailedInterstitialLoadHidesThePanelAndLogsTheMessage) {
    engine::AdSettings settings;
    settings.interstitialA.failureMessage = "Internal error";
    AdsTestWorld env(settings);
    env.spawnManager();
    env.panel->setActive(true);
    env.run(1.0);
    // The count is read after the full second has run, so equality also means that no new request
    // followed the failure.
    const std::vector<testing::LoggedLine> expected = {
        {"HandleFailedToReceiveAd event received with message: Internal error", false, env.networks.calls().size()}};
    EXPECT_EQ(env.handlerLines(), expected);
}

TEST(AdsManager, BannerHandlersLogTheirLinesAndLeaveThePanelAlone) {
    // The first row fills the request and goes through a click; the second gets no ad, so the
    // click loop below has nothing to visit and the failure line is the only one.
    const struct {
        double fillRate;
        std::vector<std::string> expected;
    } cases[] = {
        {1.0,
         {"Banner HandleAdLoaded event received", "Banner HandleAdOpened event received",
          "Banner HandleAdLeavingApplication event received", "Banner HandleAdClosed event received"}},
        {0.0, {"Banner HandleFailedToReceiveAd event received with message: No fill"}},
    };
    for (const auto& c : cases) {
        engine::AdSettings settings;
        settings.bannerA.fillRate = c.fillRate;
        settings.interstitialA.loadDelaySeconds = 10.0;  // keeps its lines out of the way
        AdsTestWorld env(settings);
        env.spawnManager([](AdsManager& m) {
            m.bHasBanner = true;
            m.bShowBannerAtStart = true;
            m.BannerAdPosition = engine::BannerPosition::BottomRight;
        });
        // Shown before the banner loads, so a banner handler that hid it would be caught by the
        // last check.
        env.panel->setActive(true);
        env.run(1.0);
        for (const auto& ad : env.networks.onScreen()) {
            EXPECT_EQ(ad.position, engine::BannerPosition::BottomRight);
            env.networks.click(ad.id);
        }
        env.world.frame(AdsTestWorld::Frame);
        EXPECT_EQ(textOf(env.handlerLines()), c.expected);
        EXPECT_TRUE(env.panel->activeSelf());
    }
}

TEST(AdsManager, ABannerIsReplacedRatherThanStackedAndCloseBannerTakesItDown) {
    AdsTestWorld env;
    AdsManager& manager = env.spawnManager([](AdsManager& m) { m.bHasBanner = true; });
    env.world.frame(AdsTestWorld::Frame);
    manager.ShowBanner();
    env.run(0.5);
    EXPECT_EQ(bannersOnScreen(env.networks), 1u);
    manager.ShowBanner();
    env.run(0.5);
    EXPECT_EQ(bannersOnScreen(env.networks), 1u);
    manager.CloseBanner();
    // The second close finds no banner and must do no harm.
    manager.CloseBanner();
    EXPECT_EQ(bannersOnScreen(env.networks), 0u);
    env.run(1.0);
    EXPECT_EQ(bannersOnScreen(env.networks), 0u);  // nothing reloads it
    // Closing isn't final: a later ShowBanner brings a banner back.
    manager.ShowBanner();
    env.run(0.5);
    EXPECT_EQ(bannersOnScreen(env.networks), 1u);
}

TEST(AdsManager, ShowNetBAndShowNetCShowTheirNetworksAds) {
    // The network column is compared only when an ad is shown, so its value in the row without a
    // game id has no effect.
    const struct {
        const char* name;
        std::string gameId;
        const char* operation;
        bool shown;
        AdNetworkId network;
    } cases[] = {
        {"network B with a game id", "1234567", "ShowNetB", true, AdNetworkId::B},
        {"network B without a game id", "", "ShowNetB", false, AdNetworkId::B},
        {"network C", "", "ShowNetC", true, AdNetworkId::C},
    };
    for (const auto& c : cases) {
        AdsTestWorld env;
        AdsManager& manager = env.spawnManager([&](AdsManager& m) { m.NetBAdId = c.gameId; });
        env.run(1.0);
        // True even where no ad is expected: the operation exists and runs, it just shows nothing
        // without a game id.
        ASSERT_TRUE(manager.callOperation(c.operation)) << c.name;
        const auto shown = env.networks.fullScreenAd();
        EXPECT_EQ(shown.has_value(), c.shown) << c.name;
        if (shown) {
            EXPECT_EQ(shown->network, c.network) << c.name;
        }
    }
}

TEST(AdsManager, ShowNetCCachesAnotherOnceItsInterstitialIsUsed) {
    AdsTestWorld env;
    AdsManager& manager = env.spawnManager();
    env.run(1.0);
    env.newCalls();
    manager.ShowNetC();
    env.networks.close();
    // The cached interstitial was used up by the first call and no frame has run since, so this
    // call ends in a cache request and not in a second show.
    manager.ShowNetC();
    EXPECT_EQ(env.newCalls(), (Calls{{AdNetworkId::C, "showInterstitial", "Default"},
                                     {AdNetworkId::C, "cacheInterstitial", "Default"}}));
}

TEST(AdsManager, ASecondManagerRemovesItselfAndStartsNothing) {
    AdsTestWorld env;
    AdsManager& first = env.spawnManager();
    env.world.frame(AdsTestWorld::Frame);
    EXPECT_TRUE(first.object().survivesSceneLoad());
    // The first manager and the panel are marked to survive this, so the instance is still taken
    // when the second manager awakes.
    env.world.destroySceneObjects();  // a later scene
    env.newCalls();

    AdsManager& second = env.spawnManager([](AdsManager&) {}, "AdsManager (menu)");
    // Taken now because the second manager is gone after the frames below, and its reference must
    // not be used then. Its object stays.
    engine::SceneObject& secondObject = second.object();
    EXPECT_EQ(AdsManager::instance.get(), &first);
    env.run(1.0);
    // Only the component is removed. The object is still in the world, and it wasn't marked to
    // survive a scene load.
    EXPECT_EQ(env.world.find("AdsManager (menu)"), &secondObject);
    EXPECT_EQ(secondObject.getComponent<AdsManager>(), nullptr);
    EXPECT_FALSE(secondObject.survivesSceneLoad());
    EXPECT_EQ(AdsManager::instance.get(), &first);
    EXPECT_TRUE(env.newCalls().empty());
}

}  // namespace
}  // namespace game

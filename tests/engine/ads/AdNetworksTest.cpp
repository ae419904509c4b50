#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceServices.h"
#include "engine/ads/SimulatedAdNetworks.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>

namespace engine {
namespace {

constexpr double Frame = 1.0 / 60;

// Loads an interstitial through the world's networks and counts the frames until it is heard loaded.
int framesUntilLoaded(World& world, AdNetworks& networks) {
    auto ad = networks.networkA().createInterstitial("unit-i");
    bool loaded = false;
    ad->loaded.add(&loaded, [&] { loaded = true; });
    ad->load({});
    int frames = 0;
    while (!loaded && frames < 1000) {
        world.frame(Frame);
        ++frames;
    }
    return frames;
}

TEST(AdNetworks, AWorldMakesDefaultNetworksOnFirstUseAndKeepsThem) {
    World world;
    AdNetworks& networks = AdNetworks::of(world);
    EXPECT_EQ(&AdNetworks::of(world), &networks);
    EXPECT_EQ(SimulatedAdNetworks::find(world), &networks);
    SceneObject* link = world.find("AdNetworks");
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->survivesSceneLoad());
    world.destroySceneObjects();
    EXPECT_EQ(&AdNetworks::of(world), &networks);
    EXPECT_EQ(world.objectCount(), 1u);
}

TEST(AdNetworks, TheWorldAdvancesItsNetworksByRealTime) {
    World world;
    world.time().setTimeScale(0.0f);  // ads run on real time: a paused game still loads them
    EXPECT_EQ(framesUntilLoaded(world, AdNetworks::of(world)), 30);  // the default half second
}

TEST(AdNetworks, InstalledNetworksReplaceTheDefaultOnes) {
    World world;
    FakeDeviceServices device;
    AdSettings settings;
    settings.interstitialA.loadDelaySeconds = 0.25;
    SimulatedAdNetworks installed(settings, device);
    AdNetworks& before = AdNetworks::of(world);
    AdNetworks::install(world, installed);
    EXPECT_NE(&before, &installed);
    EXPECT_EQ(&AdNetworks::of(world), &installed);
    EXPECT_EQ(framesUntilLoaded(world, AdNetworks::of(world)), 15);
    EXPECT_EQ(world.objectCount(), 1u);

    AdNetworks::uninstall(world);
    EXPECT_NE(SimulatedAdNetworks::find(world), &installed);
}

TEST(AdNetworks, ALaterWorldAtTheSameAddressStartsWithFreshNetworks) {
    alignas(World) unsigned char place[sizeof(World)];
    World* first = new (place) World();
    SimulatedAdNetworks* old = SimulatedAdNetworks::find(*first);
    ASSERT_NE(old, nullptr);
    old->networkA().initialise({});
    first->~World();

    World* second = new (place) World();
    SimulatedAdNetworks* fresh = SimulatedAdNetworks::find(*second);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->calls().empty());
    EXPECT_FALSE(fresh->networkAInitialised());
    second->~World();
}

TEST(AdNetworks, TheDefaultNetworksAskTheDeviceTheWorldHasNow) {
    World world;
    AdNetworks& networks = AdNetworks::of(world);
    FakeDeviceServices offline;
    offline.reachable = Reachability::NotReachable;
    world.setDevice(offline);
    auto ad = networks.networkA().createInterstitial("unit-i");
    std::string failure;
    ad->failedToLoad.add(&failure, [&](const std::string& message) { failure = message; });
    ad->load({});
    for (int i = 0; i < 30; ++i) world.frame(Frame);
    EXPECT_EQ(failure, "Network Error");
}

}  // namespace
}  // namespace engine

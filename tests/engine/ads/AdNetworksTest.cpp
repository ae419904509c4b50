/*
 * Pins down how a world comes by its ad networks, drives them and lets them go. The tests ask
 * AdNetworks::of(world) or SimulatedAdNetworks::find(world) and mostly compare addresses, so they
 * check which networks the world uses. Time passes only through world.frame, and a load's delay is
 * measured as a number of frames. Two helpers, a component and an overlay, write to one list when
 * they are destroyed, which turns the order of a world's teardown into something a test can
 * compare.
 */
#include "engine/ads/SimulatedAdNetworks.h"
#include "engine/core/Component.h"
#include "engine/core/DeviceServices.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace engine {
namespace {

// At this step the default load delay of 0.5 seconds is 30 frames and one of 0.25 seconds is 15.
constexpr double Frame = 1.0 / 60;

// Loads an interstitial through the world's networks and counts the frames until it is heard loaded.
int framesUntilLoaded(World& world, AdNetworks& networks) {
    auto ad = networks.networkA().createInterstitial("unit-i");
    bool loaded = false;
    ad->loaded.add(&loaded, [&] { loaded = true; });
    ad->load({});
    int frames = 0;
    // The cap keeps a load that never completes from hanging the run: the count then comes back as
    // 1000 and fails the caller's exact comparison.
    while (!loaded && frames < 1000) {
        world.frame(Frame);
        ++frames;
    }
    return frames;
}

// Runs `onEnd` from its destroy hook.
class EndHook final : public Component {
public:
    static constexpr std::string_view typeName = "EndHook";
    static void describe(TypeBuilder<EndHook>&) {}
    std::function<void()> onEnd;

protected:
    // Called unchecked, and an empty std::function throws, so onEnd has to be set before the
    // component is destroyed.
    void onDestroy() override { onEnd(); }
};

// Notes its own end.
class EndNotingOverlay final : public AdOverlay {
public:
    explicit EndNotingOverlay(std::vector<std::string>& ends) : ends_(ends) {}
    ~EndNotingOverlay() override { ends_.push_back("overlay"); }
    void present(std::span<const OnScreenAd>) override {}

private:
    std::vector<std::string>& ends_;
};

TEST(AdNetworks, AWorldMakesDefaultNetworksOnFirstUseAndKeepsThemAcrossScenes) {
    World world;
    AdNetworks& networks = AdNetworks::of(world);
    EXPECT_EQ(&AdNetworks::of(world), &networks);
    EXPECT_EQ(SimulatedAdNetworks::find(world), &networks);
    EXPECT_EQ(world.objectCount(), 0u) << "the networks hang on a system of the world, not on an object";
    world.destroySceneObjects();
    EXPECT_EQ(&AdNetworks::of(world), &networks);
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
    // Asking first makes the world create its default networks, so the install below has something
    // to replace.
    AdNetworks& before = AdNetworks::of(world);
    AdNetworks::install(world, installed);
    EXPECT_NE(&before, &installed);
    EXPECT_EQ(&AdNetworks::of(world), &installed);
    EXPECT_EQ(framesUntilLoaded(world, AdNetworks::of(world)), 15);

    AdNetworks::uninstall(world);
    EXPECT_NE(SimulatedAdNetworks::find(world), &installed);
}

TEST(AdNetworks, NetworksTheWorldKeepsOutliveItsObjectsAndTakeTheirOverlayWithThem) {
    std::vector<std::string> ends;
    FakeDeviceServices device;
    {
        World world;
        world.types().add<EndHook>();
        auto networks = std::make_unique<SimulatedAdNetworks>(AdSettings::defaults(), device);
        // Taken before the move empties the unique_ptr; the hook later compares this address with
        // what the world answers during its own destruction.
        const AdNetworks* installed = networks.get();
        networks->setOverlay(std::make_unique<EndNotingOverlay>(ends));
        AdNetworks::install(world, std::move(networks));
        world.createObject("Shop").addComponent<EndHook>()->onEnd = [&] {
            ends.push_back(&AdNetworks::of(world) == installed ? "the shop reached the installed networks"
                                                               : "the shop found other networks");
        };
    }
    EXPECT_EQ(ends, (std::vector<std::string>{"the shop reached the installed networks", "overlay"}));
}

TEST(AdNetworks, ALaterWorldAtTheSameAddressStartsWithFreshNetworks) {
    // Raw storage lets two worlds live one after the other at one address, so networks looked up
    // by a stale world address would show up as a recorded call or a set initialised flag.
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
    // Fetched before setDevice, so networks that had kept the device of their creation would load
    // and leave failure empty.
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

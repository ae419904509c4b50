#pragma once
// The three ad networks as one bundle, and how game code finds the bundle of its world.
//
//     engine::AdNetworks& ads = engine::AdNetworks::of(world());
//     auto banner = ads.networkA().createBanner(unitId, engine::BannerSize::Standard, position);
//
// Each world has one bundle. The runner installs its own (simulated, with the settings of `--ads`); until
// then the first use creates a simulated bundle with the default settings, so tests and tools need nothing.
// The world advances its bundle once a frame by the frame's real duration (whatever the time scale), in the
// input phase before the frame update: that is when network events reach their listeners. Nobody else calls
// update() on a bundle reachable from a world.
//
// The bundle hangs on one of the world's systems, which the world keeps until after its last object: destroy
// hooks may still reach the networks.

#include "engine/ads/AdNetworkA.h"
#include "engine/ads/AdNetworkB.h"
#include "engine/ads/AdNetworkC.h"

#include <memory>

namespace engine {

class World;

class AdNetworks {
public:
    virtual ~AdNetworks() = default;

    virtual AdNetworkA& networkA() = 0;
    virtual AdNetworkB& networkB() = 0;
    virtual AdNetworkC& networkC() = 0;

    // Moves loads and shows on by this many real seconds, then delivers the events raised so far.
    virtual void update(double realSeconds) = 0;

    // The bundle of `world`: the installed one, else a simulated one with default settings made now.
    static AdNetworks& of(World& world);
    // Makes `networks` the bundle of `world`, dropping a default one made before (its ads go quiet).
    // `networks` must outlive the world or be uninstalled first.
    static void install(World& world, AdNetworks& networks);
    // The same, and the world keeps the bundle: it goes with the world's systems, after every object.
    static void install(World& world, std::unique_ptr<AdNetworks> networks);
    // Unplugs an installed bundle; the next use of the world makes a default one.
    static void uninstall(World& world);
};

}  // namespace engine

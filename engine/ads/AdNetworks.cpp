#include "engine/ads/AdNetworks.h"

#include "engine/ads/SimulatedAdNetworks.h"
#include "engine/core/DeviceServices.h"
#include "engine/core/World.h"

#include <memory>
#include <stdexcept>

namespace engine {
namespace {

// The default bundle's draws are its own, so using ads never shifts the game's random sequence.
constexpr std::uint64_t DefaultBundleSeed = 1;

// The world's device services as they are at each call, so a device set after the first use still counts.
class CurrentDevice final : public DeviceServices {
public:
    explicit CurrentDevice(World& world) : world_(world) {}
    std::string uniqueIdentifier() override { return world_.device().uniqueIdentifier(); }
    Reachability reachability() override { return world_.device().reachability(); }
    bool openUrl(const std::string& url) override { return world_.device().openUrl(url); }
    bool canQuit() override { return world_.device().canQuit(); }

private:
    World& world_;
};

// The world's system that holds its bundle and advances it once a frame, before the pointer and key events.
class AdNetworksSystem final : public WorldSystem {
public:
    explicit AdNetworksSystem(World& world) : world_(world) {}

    // The installed bundle, else the default one, made now if need be.
    AdNetworks& networks() {
        if (!active_) {
            device_ = std::make_unique<CurrentDevice>(world_);
            own_ = std::make_unique<SimulatedAdNetworks>(AdSettings::defaults(), *device_, DefaultBundleSeed);
            active_ = own_.get();
        }
        return *active_;
    }

    void install(AdNetworks& networks, std::unique_ptr<AdNetworks> kept) {
        active_ = &networks;
        kept_ = std::move(kept);
        own_.reset();  // before the device it asks
        device_.reset();
    }

    // Only an installed bundle is unplugged; the default one stays.
    void uninstall() {
        if (own_) return;
        active_ = nullptr;
        kept_.reset();
    }

    void dispatchInput(World& world) override {
        if (active_) active_->update(world.time().unscaledDeltaTime());
    }

private:
    World& world_;
    AdNetworks* active_ = nullptr;
    std::unique_ptr<AdNetworks> kept_;          // an installed bundle the world keeps
    std::unique_ptr<SimulatedAdNetworks> own_;  // the default bundle, made on first use
    std::unique_ptr<CurrentDevice> device_;     // what the default bundle asks about reachability
};

AdNetworksSystem& systemOf(World& world) {
    if (auto* found = world.findSystem<AdNetworksSystem>()) return *found;
    return world.addSystem<AdNetworksSystem>();
}

}  // namespace

AdNetworks& AdNetworks::of(World& world) { return systemOf(world).networks(); }

void AdNetworks::install(World& world, AdNetworks& networks) { systemOf(world).install(networks, nullptr); }

void AdNetworks::install(World& world, std::unique_ptr<AdNetworks> networks) {
    if (!networks) throw std::invalid_argument("AdNetworks::install was given no networks");
    AdNetworks& installed = *networks;
    systemOf(world).install(installed, std::move(networks));
}

void AdNetworks::uninstall(World& world) {
    if (auto* system = world.findSystem<AdNetworksSystem>()) system->uninstall();
}

}  // namespace engine

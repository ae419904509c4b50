#include "engine/ads/AdNetworks.h"

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceServices.h"
#include "engine/ads/SimulatedAdNetworks.h"

#include <map>
#include <memory>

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

private:
    World& world_;
};

class AdNetworksLink;

// What one world's networks are.
struct Link {
    AdNetworks* active = nullptr;
    std::unique_ptr<SimulatedAdNetworks> own;  // the default bundle, made on first use
    std::unique_ptr<CurrentDevice> device;     // what the default bundle asks about reachability
    const AdNetworksLink* component = nullptr;
};

// The world is the key: the core has no place for the bundle, and the hidden link object below removes the
// entry when the world ends, so a later world at the same address starts afresh.
std::map<const World*, Link>& links() {
    static std::map<const World*, Link> all;
    return all;
}

// Advances the world's bundle once a frame, before the pointer and key events.
class AdNetworksDriver final : public WorldSystem {
public:
    void dispatchInput(World& world) override {
        const auto found = links().find(&world);
        if (found != links().end() && found->second.active)
            found->second.active->update(world.time().unscaledDeltaTime());
    }
};

// Lives on the hidden object that ties the bundle to its world.
class AdNetworksLink final : public Component {
public:
    static constexpr std::string_view typeName = "AdNetworksLink";
    static void describe(TypeBuilder<AdNetworksLink>&) {}

protected:
    void awake() override { world().addSystem(driver_); }
    void onDestroy() override {
        world().removeSystem(driver_);
        const auto found = links().find(&world());
        if (found != links().end() && found->second.component == this) links().erase(found);
    }

private:
    AdNetworksDriver driver_;
};

Link& linkOf(World& world) {
    const auto found = links().find(&world);
    if (found != links().end()) return found->second;
    Link& link = links()[&world];
    SceneObject& host = world.createObject("AdNetworks");
    world.dontDestroyOnLoad(host);
    link.component = host.addComponent<AdNetworksLink>();
    return link;
}

}  // namespace

AdNetworks& AdNetworks::of(World& world) {
    Link& link = linkOf(world);
    if (!link.active) {
        link.device = std::make_unique<CurrentDevice>(world);
        link.own = std::make_unique<SimulatedAdNetworks>(AdSettings::defaults(), *link.device, DefaultBundleSeed);
        link.active = link.own.get();
    }
    return *link.active;
}

void AdNetworks::install(World& world, AdNetworks& networks) {
    Link& link = linkOf(world);
    link.active = &networks;
    link.own.reset();  // before the device it asks
    link.device.reset();
}

void AdNetworks::uninstall(World& world) {
    const auto found = links().find(&world);
    if (found == links().end() || found->second.own) return;
    found->second.active = nullptr;
}

}  // namespace engine

/*
 * Bundles three simulated networks around one shared simulation, so that their loads, their shown
 * ads and the record of calls meet in one place. Time reaches all of them through update, which
 * only drives the simulation.
 */
#include "engine/ads/SimulatedAdNetworks.h"

#include "engine/ads/SimulatedAdNetworkA.h"
#include "engine/ads/SimulatedAdNetworkB.h"
#include "engine/ads/SimulatedAdNetworkC.h"

namespace engine {

SimulatedAdNetworks::SimulatedAdNetworks(AdSettings settings, DeviceServices& device, std::uint64_t seed)
    : simulation_(std::make_shared<AdSimulation>(std::move(settings), device, seed)),
      a_(std::make_unique<SimulatedAdNetworkA>(simulation_)),
      b_(std::make_unique<SimulatedAdNetworkB>(simulation_)),
      c_(std::make_unique<SimulatedAdNetworkC>(simulation_)) {}

// The simulation is shared and may outlive this object, so it must let go of the overlay before
// the members, an owned overlay among them, are destroyed.
SimulatedAdNetworks::~SimulatedAdNetworks() { setOverlay(nullptr); }

void SimulatedAdNetworks::setOverlay(AdOverlay* overlay) {
    simulation_->setOverlay(overlay);
    // Passing the overlay already owned keeps it; any other pointer, null included, destroys the
    // owned one, after the simulation has stopped using it.
    if (overlay != ownOverlay_.get()) ownOverlay_.reset();
}

void SimulatedAdNetworks::setOverlay(std::unique_ptr<AdOverlay> overlay) {
    // The simulation is switched over first, because the assignment below destroys the previous
    // owned overlay.
    simulation_->setOverlay(overlay.get());
    ownOverlay_ = std::move(overlay);
}

AdNetworkA& SimulatedAdNetworks::networkA() { return *a_; }
AdNetworkB& SimulatedAdNetworks::networkB() { return *b_; }
AdNetworkC& SimulatedAdNetworks::networkC() { return *c_; }

void SimulatedAdNetworks::update(double realSeconds) { simulation_->update(realSeconds); }

const std::vector<std::string>& SimulatedAdNetworks::testDeviceIds() const { return a_->testDeviceIds(); }

bool SimulatedAdNetworks::networkAInitialised() const { return a_->initialised(); }

SimulatedAdNetworks* SimulatedAdNetworks::find(World& world) {
    return dynamic_cast<SimulatedAdNetworks*>(&AdNetworks::of(world));
}

}  // namespace engine

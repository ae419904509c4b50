#pragma once
// The three ad networks simulated in-process: nothing is sent anywhere. Loads finish after the configured
// real seconds and fill or fail by the settings (draws from its own seeded random source, so runs repeat);
// shown ads stay on a simulated screen until closed: interstitials may be closed at once, videos once they
// have played their `videoSeconds` (a rewarded video reports its reward at that moment; closing it earlier,
// by skipping, gives none). Events wait in a queue and are delivered by update(), never from inside the call
// that caused them.

#include "engine/ads/AdNetworks.h"
#include "engine/ads/AdSimulation.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class DeviceServices;
class SimulatedAdNetworkA;
class SimulatedAdNetworkB;
class SimulatedAdNetworkC;

class SimulatedAdNetworks final : public AdNetworks {
public:
    // `device` tells whether the network can be reached at each load; it must outlive the networks.
    SimulatedAdNetworks(AdSettings settings, DeviceServices& device, std::uint64_t seed = 1);
    ~SimulatedAdNetworks() override;

    AdNetworkA& networkA() override;
    AdNetworkB& networkB() override;
    AdNetworkC& networkC() override;
    void update(double realSeconds) override;

    // --- the screen: for the overlay and the automation scripts ---
    // Banners, then the full-screen ad.
    std::vector<OnScreenAd> onScreen() const { return simulation_->screen(); }
    std::optional<OnScreenAd> fullScreenAd() const { return simulation_->fullScreenAd(); }
    // The player presses close on the full-screen ad: refused while a video still plays.
    AdScreenResult close() { return simulation_->close(); }
    // Closes the full-screen ad now, a video that has not finished included (it then pays nothing).
    AdScreenResult skip() { return simulation_->skip(); }
    // The player taps the ad with this id; false when none is on screen.
    bool click(std::uint64_t id) { return simulation_->click(id); }
    // Told the screen after every update; nullptr for none. Not owned.
    void setOverlay(AdOverlay* overlay);
    // The same, and the networks keep the overlay; it goes before they do.
    void setOverlay(std::unique_ptr<AdOverlay> overlay);

    // --- what the game asked, for tests and bug reports ---
    // The latest calls, oldest first.
    const std::vector<AdCall>& calls() const { return simulation_->calls(); }
    const std::vector<std::string>& testDeviceIds() const;
    bool networkAInitialised() const;

    // The world's bundle when it is a simulated one (made with the defaults on first use), else nullptr.
    static SimulatedAdNetworks* find(World& world);

private:
    std::shared_ptr<AdSimulation> simulation_;
    std::unique_ptr<SimulatedAdNetworkA> a_;
    std::unique_ptr<SimulatedAdNetworkB> b_;
    std::unique_ptr<SimulatedAdNetworkC> c_;
    std::unique_ptr<AdOverlay> ownOverlay_;
};

}  // namespace engine

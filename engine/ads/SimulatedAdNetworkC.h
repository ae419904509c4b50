#pragma once
// Network C simulated: an interstitial per location, cached after the load delay (or not, by the settings),
// shown on the simulated screen and then used up.

#include "engine/ads/AdNetworkC.h"
#include "engine/ads/AdSimulation.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

class SimulatedAdNetworkC final : public AdNetworkC {
public:
    explicit SimulatedAdNetworkC(std::shared_ptr<AdSimulation> simulation);
    ~SimulatedAdNetworkC() override;

    void cacheInterstitial(const std::string& location) override;
    bool hasInterstitial(const std::string& location) const override;
    void showInterstitial(const std::string& location) override;

    class Cached;

private:
    std::shared_ptr<AdSimulation> simulation_;
    std::map<std::string, std::shared_ptr<Cached>> cache_;  // loading or loaded, by location
};

}  // namespace engine

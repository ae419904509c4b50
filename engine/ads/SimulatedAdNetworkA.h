#pragma once
// Network A simulated: banners, interstitials and rewarded videos that load after a delay, fill or fail by
// the settings, and sit on the simulated screen until closed (see AdSimulation).

#include "engine/ads/AdNetworkA.h"
#include "engine/ads/AdSimulation.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SimulatedAdNetworkA final : public AdNetworkA {
public:
    explicit SimulatedAdNetworkA(std::shared_ptr<AdSimulation> simulation) : simulation_(std::move(simulation)) {}

    void initialise(std::function<void()> onComplete) override;
    void setTestDeviceIds(std::vector<std::string> deviceIds) override;
    std::shared_ptr<BannerAd> createBanner(std::string unitId, BannerSize size, BannerPosition position) override;
    std::shared_ptr<InterstitialAd> createInterstitial(std::string unitId) override;
    std::shared_ptr<RewardedAd> createRewarded(std::string unitId) override;

    // True once initialise has been called.
    bool initialised() const { return initialised_; }
    const std::vector<std::string>& testDeviceIds() const { return testDeviceIds_; }

private:
    std::shared_ptr<AdSimulation> simulation_;
    bool initialised_ = false;
    std::vector<std::string> testDeviceIds_;
};

}  // namespace engine

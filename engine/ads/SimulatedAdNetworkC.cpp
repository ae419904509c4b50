/*
 * Holds at most one interstitial per location. cacheInterstitial starts a load and files the entry
 * in the map, the simulation marks that entry ready or failed, and showInterstitial takes a ready
 * one out of the map and hands it to the screen. Nothing reloads by itself, so each show needs its
 * own cacheInterstitial call beforehand.
 */
#include "engine/ads/SimulatedAdNetworkC.h"

#include "engine/core/Log.h"

namespace engine {

// One interstitial for one location, on its way or ready.
class SimulatedAdNetworkC::Cached final : public AdSimulation::LoadClient,
                                          public AdSimulation::ScreenClient {
public:
    explicit Cached(std::string location) : location_(std::move(location)) {}

    bool ready() const { return ready_; }
    bool failed() const { return failed_; }

    void loadFinished(const std::optional<std::string>& failure) override {
        ready_ = !failure;
        failed_ = failure.has_value();
        if (failure) log::info("ad network C: no interstitial cached at " + location_ + ": " + *failure);
    }

    void appeared() override {}
    void dismissed(bool) override {}

private:
    std::string location_;
    // Both flags false means the load is still running; loadFinished sets exactly one of them.
    bool ready_ = false;
    bool failed_ = false;
};

SimulatedAdNetworkC::SimulatedAdNetworkC(std::shared_ptr<AdSimulation> simulation)
    : simulation_(std::move(simulation)) {}

SimulatedAdNetworkC::~SimulatedAdNetworkC() = default;

void SimulatedAdNetworkC::cacheInterstitial(const std::string& location) {
    simulation_->record(AdNetworkId::C, "cacheInterstitial", location);
    // An entry that is loading or ready is kept, so repeated calls start no second load; only a
    // failed one is replaced.
    if (const auto found = cache_.find(location); found != cache_.end() && !found->second->failed()) return;
    auto cached = std::make_shared<Cached>(location);
    simulation_->startLoad(cached, AdNetworkId::C, AdKind::Interstitial);
    cache_[location] = std::move(cached);
}

bool SimulatedAdNetworkC::hasInterstitial(const std::string& location) const {
    const auto found = cache_.find(location);
    return found != cache_.end() && found->second->ready();
}

void SimulatedAdNetworkC::showInterstitial(const std::string& location) {
    simulation_->record(AdNetworkId::C, "showInterstitial", location);
    if (!hasInterstitial(location)) {
        log::info("ad network C: nothing cached at " + location + "; nothing shown");
        return;
    }
    // Taking the entry out first means hasInterstitial is false from here on and a new load for
    // this location can start while the ad is still showing.
    auto node = cache_.extract(location);  // used up by the show
    simulation_->showFullScreen(std::move(node.mapped()), AdKind::Interstitial, AdNetworkId::C, location);
}

}  // namespace engine

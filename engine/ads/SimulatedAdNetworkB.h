#pragma once
// Network B simulated: after initialising with a game identifier it fetches one video (load delay, fill rate
// and failures from the settings), shows it on the simulated screen and fetches the next once it closes.

#include "engine/ads/AdNetworkB.h"
#include "engine/ads/AdSimulation.h"

#include <memory>
#include <string>

namespace engine {

class SimulatedAdNetworkB final : public AdNetworkB {
public:
    explicit SimulatedAdNetworkB(std::shared_ptr<AdSimulation> simulation);
    ~SimulatedAdNetworkB() override;

    void initialise(const std::string& gameId) override;
    bool isReady() const override;
    void showVideo() override;

    // The game identifier of the last accepted initialise; empty before.
    const std::string& gameId() const { return gameId_; }

    class Video;

private:
    std::shared_ptr<AdSimulation> simulation_;
    std::string gameId_;
    std::shared_ptr<Video> video_;  // exists once initialised
};

}  // namespace engine

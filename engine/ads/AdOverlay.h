#pragma once
// What the simulated ad networks have on the screen, handed to whoever draws it. The window build draws it
// with the user interface; headless runs only record it.

#include "engine/ads/AdTypes.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// One ad on the screen now.
struct OnScreenAd {
    std::uint64_t id = 0;         // stable while it is on screen; for clicks
    AdKind kind = AdKind::Banner;
    AdNetworkId network = AdNetworkId::A;
    std::string unitId;           // network A's unit, network B's game identifier, network C's location
    std::string title;            // "Test interstitial (network A)"
    BannerPosition position = BannerPosition::Bottom;  // banners only
    double shownSeconds = 0.0;    // real seconds on screen so far
    double remainingSeconds = 0.0;  // videos: real seconds still to play; 0 once they may be closed
    bool closeAllowed = false;    // full-screen ads: the close control works now (banners have none)
    bool rewardEarned = false;    // rewarded videos: the reward has been reported

    bool fullScreen() const { return kind != AdKind::Banner; }
};

// "Test banner (network A)" and the like.
std::string adTitle(AdKind kind, AdNetworkId network);

// Receives the screen after every update: banners in the order they appeared, then the full-screen ad, if
// any, last (it covers the rest).
class AdOverlay {
public:
    virtual ~AdOverlay() = default;
    virtual void present(std::span<const OnScreenAd> ads) = 0;
};

// Headless: keeps the latest screen and the title of every ad as it first appeared.
class RecordingAdOverlay final : public AdOverlay {
public:
    void present(std::span<const OnScreenAd> ads) override;

    std::vector<OnScreenAd> current;
    std::vector<std::string> appeared;

private:
    std::vector<std::uint64_t> seen_;
};

}  // namespace engine

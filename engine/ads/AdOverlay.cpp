#include "engine/ads/AdOverlay.h"

#include <algorithm>

namespace engine {

std::string adTitle(AdKind kind, AdNetworkId network) {
    return "Test " + std::string(nameOf(kind)) + " (network " + std::string(nameOf(network)) + ")";
}

void RecordingAdOverlay::present(std::span<const OnScreenAd> ads) {
    current.assign(ads.begin(), ads.end());
    for (const OnScreenAd& ad : ads) {
        if (std::find(seen_.begin(), seen_.end(), ad.id) != seen_.end()) continue;
        seen_.push_back(ad.id);
        appeared.push_back(ad.title);
    }
    // Only ids still on screen can repeat; forgetting the others keeps the list short in long runs.
    std::erase_if(seen_, [&](std::uint64_t id) {
        return std::none_of(ads.begin(), ads.end(), [id](const OnScreenAd& ad) { return ad.id == id; });
    });
}

}  // namespace engine

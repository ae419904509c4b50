#pragma once
// Ad network C: interstitials cached ahead of time at named locations, queried and shown there.

#include <string>
#include <string_view>

namespace engine {

class AdNetworkC {
public:
    // The location the game uses for everything.
    static constexpr std::string_view DefaultLocation = "Default";

    virtual ~AdNetworkC() = default;
    // Starts fetching an interstitial for the location unless one is cached or on its way.
    virtual void cacheInterstitial(const std::string& location) = 0;
    virtual bool hasInterstitial(const std::string& location) const = 0;
    // Shows the cached interstitial (it is then used up); logs and does nothing when none is cached.
    virtual void showInterstitial(const std::string& location) = 0;
};

}  // namespace engine

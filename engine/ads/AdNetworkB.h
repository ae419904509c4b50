#pragma once
// Ad network B: one video ad at the default placement after initialising with the game's identifier. The
// network fetches its video itself after initialising and again after each show.

#include <string>

namespace engine {

class AdNetworkB {
public:
    virtual ~AdNetworkB() = default;
    // Starts the network for this game; an empty identifier is refused (logged) and nothing is ever shown.
    virtual void initialise(const std::string& gameId) = 0;
    // True when a video has been fetched and not yet shown.
    virtual bool isReady() const = 0;
    // Shows the fetched video; when none is ready it logs that and starts fetching one.
    virtual void showVideo() = 0;
};

}  // namespace engine

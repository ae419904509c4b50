/*
 * Gives networks and ad kinds their names for display; the views point at string literals, so they
 * stay valid.
 */
#include "engine/ads/AdTypes.h"

namespace engine {

std::string_view nameOf(AdNetworkId network) {
    switch (network) {
        case AdNetworkId::A: return "A";
        case AdNetworkId::B: return "B";
        case AdNetworkId::C: return "C";
    }
    // Reached only by a value that is no enumerator.
    return "?";
}

std::string_view nameOf(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "banner";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::RewardedVideo: return "rewarded video";
        case AdKind::Video: return "video";
    }
    return "?";
}

}  // namespace engine

#pragma once
// The small vocabulary shared by the ad networks, their simulation and the overlay that draws them.

#include "engine/core/EnumNames.h"

#include <string>
#include <string_view>

namespace engine {

// The three outside ad networks the game works with.
enum class AdNetworkId { A, B, C };

// What an ad is: a banner strip, a full-screen interstitial, a rewarded video (network A) or a plain video
// (network B). Interstitials are closable at once; videos only once they have played.
enum class AdKind { Banner, Interstitial, RewardedVideo, Video };

// Banner sizes network A offers; the game uses the standard 320 x 50 strip.
enum class BannerSize { Standard };

// Where a banner sits on the screen.
enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// The targeting of one load; the game always sends an empty one, so it carries nothing yet.
struct AdRequest {};

// What a rewarded video pays when it has been watched to the end, as the network reports it.
struct AdReward {
    std::string type;
    double amount = 0.0;

    friend bool operator==(const AdReward&, const AdReward&) = default;
};

// "A", "B", "C".
std::string_view nameOf(AdNetworkId network);
// "banner", "interstitial", "rewarded video", "video".
std::string_view nameOf(AdKind kind);

template <>
struct EnumNames<BannerPosition> {
    static constexpr std::string_view typeName = "BannerPosition";
    static constexpr EnumEntry<BannerPosition> entries[] = {
        {"Top", BannerPosition::Top},         {"Bottom", BannerPosition::Bottom},
        {"TopLeft", BannerPosition::TopLeft}, {"TopRight", BannerPosition::TopRight},
        {"BottomLeft", BannerPosition::BottomLeft}, {"BottomRight", BannerPosition::BottomRight},
        {"Center", BannerPosition::Center},
    };
};

}  // namespace engine

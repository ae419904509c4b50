#pragma once
// How the simulated ad networks behave, per network and kind of ad, read from the JSON file that `--ads`
// names. Every key is optional; what is left out keeps its default (filled after half a second, always):
//
//     {
//       "networkA": {
//         "banner":       {"loadDelaySeconds": 0.5, "fillRate": 1.0},
//         "interstitial": {"fillRate": 0.5},
//         "rewarded":     {"videoSeconds": 5, "rewardType": "coins", "rewardAmount": 10}
//       },
//       "networkB": {"video": {"failureMessage": "Internal error", "offline": "ignore"}},
//       "networkC": {"interstitial": {"loadDelaySeconds": 2}}
//     }

#include "engine/ads/AdTypes.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whether loads care that the device has no network.
enum class OfflineBehaviour {
    Fail,   // "fail": loads fail with "Network Error" while the device reports no reachability
    Ignore  // "ignore": loads go on as if online
};

// The behaviour of one kind of ad of one network.
struct AdKindSettings {
    double loadDelaySeconds = 0.5;               // real seconds from a load to its outcome
    double fillRate = 1.0;                       // chance, 0 to 1, that a load is filled; else "No fill"
    std::optional<std::string> failureMessage;   // when set, every load fails with this message
    OfflineBehaviour offline = OfflineBehaviour::Fail;
    double videoSeconds = 5.0;                   // videos only: how long before they may be closed
    std::string rewardType = "coins";            // rewarded videos only: what the reward reports
    double rewardAmount = 10.0;
};

struct AdSettings {
    AdKindSettings bannerA;
    AdKindSettings interstitialA;
    AdKindSettings rewardedA;
    AdKindSettings videoB;
    AdKindSettings interstitialC;

    // Every ad filled after a short delay.
    static AdSettings defaults() { return {}; }
    // The settings of one kind of one network; the defaults for a pair no network serves.
    const AdKindSettings& of(AdNetworkId network, AdKind kind) const;
};

// Reads a settings file. Throws ContentError naming the file and the field ("networkA.banner.fillRate")
// when the file cannot be read, is not JSON, has an unknown key or a value of the wrong type or range.
AdSettings loadAdSettings(const std::filesystem::path& file);
// The same for text already read; `fileName` is only used in messages.
AdSettings parseAdSettings(std::string_view text, const std::string& fileName);

}  // namespace engine

/*
 * Turns JSON text into an AdSettings, driven by a table that pairs each JSON key with the member
 * it fills. Both entry points parse first and hand the root object to a fresh SettingsReader,
 * which walks the table rather than the file: network, then kind, then single fields. Each
 * object's keys are checked before its values are read, so a misspelt key is reported instead of
 * quietly leaving a default in place. The first problem throws, and the result is built in a local
 * value, so the caller gets complete settings or none.
 */
#include "engine/ads/AdSettings.h"

#include "engine/core/ContentError.h"
#include "engine/core/ContentJson.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

namespace engine {
namespace {

using nlohmann::json;

// Far above any settings file; /dev/zero or a wrong file is refused rather than read whole.
constexpr std::size_t MaxSettingsBytes = 1u << 20;
// No ad waits or plays for longer than an hour; a bigger figure is a mistake, not a setting.
constexpr double MaxSeconds = 3600.0;

// What may be set for one kind of ad; videos have a length, rewarded videos a reward as well.
struct KindSlot {
    std::string_view key;
    // Pointer to the AdSettings member this slot fills; read() applies it to the settings it is
    // building.
    AdKindSettings AdSettings::*settings;
    bool video;
    bool rewarded;
};

struct NetworkSlot {
    std::string_view key;
    std::vector<KindSlot> kinds;
};

// Built on first use and shared afterwards. The keys can be views because they point at string
// literals. A kind added here becomes readable, but AdSettings::of needs a matching case as well,
// or lookups for it return the defaults.
const std::vector<NetworkSlot>& layout() {
    static const std::vector<NetworkSlot> networks = {
        {"networkA",
         {{"banner", &AdSettings::bannerA, false, false},
          {"interstitial", &AdSettings::interstitialA, false, false},
          {"rewarded", &AdSettings::rewardedA, true, true}}},
        {"networkB", {{"video", &AdSettings::videoB, true, false}}},
        {"networkC", {{"interstitial", &AdSettings::interstitialC, false, false}}},
    };
    return networks;
}

// Reads one file's values, throwing ContentError at the first bad one.
class SettingsReader {
public:
    explicit SettingsReader(const std::string& fileName) : file_(fileName) {}

    // Absent networks and kinds are skipped and keep their member defaults, so `{}` gives the same
    // result as AdSettings::defaults().
    AdSettings read(const json& root) {
        AdSettings settings;
        std::vector<std::string_view> networkKeys;
        for (const NetworkSlot& network : layout()) networkKeys.push_back(network.key);
        requireObject(root, "", networkKeys);
        for (const NetworkSlot& network : layout()) {
            const auto found = root.find(network.key);
            if (found == root.end()) continue;
            const std::string path(network.key);
            std::vector<std::string_view> kindKeys;
            for (const KindSlot& kind : network.kinds) kindKeys.push_back(kind.key);
            requireObject(*found, path, kindKeys);
            for (const KindSlot& kind : network.kinds) {
                const auto entry = found->find(kind.key);
                if (entry == found->end()) continue;
                // For networkA's banner the path is "networkA.banner" and the target is
                // settings.bannerA.
                readKind(*entry, path + "." + std::string(kind.key), kind, settings.*kind.settings);
            }
        }
        return settings;
    }

private:
    // Writes into `out` field by field, so a throw leaves it half filled; that does no harm
    // because read() then abandons the whole result.
    void readKind(const json& value, const std::string& path, const KindSlot& kind, AdKindSettings& out) {
        std::vector<std::string_view> keys = {"loadDelaySeconds", "fillRate", "failureMessage", "offline"};
        // The accepted keys depend on the kind: "videoSeconds" under a banner is refused as
        // unknown, although AdKindSettings has the field.
        if (kind.video) keys.push_back("videoSeconds");
        if (kind.rewarded) {
            keys.push_back("rewardType");
            keys.push_back("rewardAmount");
        }
        requireObject(value, path, keys);
        // The keys were checked above, so the chain has no final else. A key added to the list
        // without a branch here would be accepted and ignored.
        for (const auto& [key, field] : value.items()) {
            const std::string at = path + "." + key;
            if (key == "loadDelaySeconds") {
                out.loadDelaySeconds =
                    number(field, at, 0.0, false, "a number of seconds from 0 to 3600", MaxSeconds);
            } else if (key == "fillRate") {
                // number() is left with its huge default maximum here, so the upper end is tested
                // separately: 1.5 passes this line and fails on the next.
                out.fillRate = number(field, at, 0.0, false, "a number from 0 to 1");
                if (out.fillRate > 1.0) fail(at, "expected a number from 0 to 1, found " + field.dump());
            } else if (key == "failureMessage") {
                if (field.is_null()) {
                    out.failureMessage.reset();
                } else {
                    out.failureMessage = text(field, at, "a message, or null for none");
                }
            } else if (key == "offline") {
                const std::string behaviour = text(field, at, "\"fail\" or \"ignore\"");
                if (behaviour == "fail") out.offline = OfflineBehaviour::Fail;
                else if (behaviour == "ignore") out.offline = OfflineBehaviour::Ignore;
                else fail(at, "expected \"fail\" or \"ignore\", found " + field.dump());
            } else if (key == "videoSeconds") {
                // Zero is refused because the simulation takes a length of 0 to mean "not a
                // video": the ad could be closed at once and would never report a reward.
                out.videoSeconds = number(field, at, 0.0, true, "a number of seconds above 0, at most 3600", MaxSeconds);
            } else if (key == "rewardType") {
                out.rewardType = text(field, at, "the name of the reward");
            } else if (key == "rewardAmount") {
                out.rewardAmount = number(field, at, 0.0, false, "a number, 0 or more");
            }
        }
    }

    // An object whose keys are all among `allowed`.
    void requireObject(const json& value, const std::string& path, const std::vector<std::string_view>& allowed) {
        // An empty path means the root object.
        if (!value.is_object()) fail(path, "expected an object, found " + value.dump());
        for (const auto& [key, field] : value.items()) {
            bool known = false;
            for (std::string_view name : allowed) known = known || key == name;
            if (known) continue;
            std::string names;
            for (std::string_view name : allowed) names += (names.empty() ? "" : ", ") + std::string(name);
            // At the root the key stands alone in the message; deeper down it is joined to its
            // path, as in "networkA.banner.fillrate".
            fail(path.empty() ? key : path + "." + key, "unknown setting; expected one of " + names);
        }
    }

    // Both ends of the range are allowed, except that `aboveMinimum` shuts out the minimum itself.
    // `expected` is only wording for the message, so it must be kept in step with the limits
    // passed.
    double number(const json& value, const std::string& path, double minimum, bool aboveMinimum,
                  const std::string& expected, double maximum = 1e15) {
        if (!value.is_number()) fail(path, "expected " + expected + ", found " + value.dump());
        const double result = value.get<double>();
        // A NaN would slip through the comparisons, since each of them is false for it; hence the
        // separate finite test.
        if (!std::isfinite(result) || result < minimum || (aboveMinimum && result == minimum) || result > maximum)
            fail(path, "expected " + expected + ", found " + value.dump());
        return result;
    }

    // An empty string is refused like a wrong type, so a failure message or reward name taken from
    // a file has at least one character.
    std::string text(const json& value, const std::string& path, const std::string& expected) {
        if (!value.is_string() || value.get<std::string>().empty())
            fail(path, "expected " + expected + ", found " + value.dump());
        return value.get<std::string>();
    }

    [[noreturn]] void fail(const std::string& field, const std::string& message) {
        throw ContentError(file_, "", field, message);
    }

    std::string file_;
};

}  // namespace

// The reference points into this object, or to one shared default for a pair without settings, so
// it must not outlive the AdSettings it came from.
const AdKindSettings& AdSettings::of(AdNetworkId network, AdKind kind) const {
    static const AdKindSettings unused;
    switch (network) {
        case AdNetworkId::A:
            if (kind == AdKind::Banner) return bannerA;
            if (kind == AdKind::Interstitial) return interstitialA;
            if (kind == AdKind::RewardedVideo) return rewardedA;
            break;
        case AdNetworkId::B:
            if (kind == AdKind::Video) return videoB;
            break;
        case AdNetworkId::C:
            if (kind == AdKind::Interstitial) return interstitialC;
            break;
    }
    return unused;
}

AdSettings parseAdSettings(std::string_view text, const std::string& fileName) {
    return SettingsReader(fileName).read(parseContentJson(text, fileName));
}

AdSettings loadAdSettings(const std::filesystem::path& file) {
    std::error_code error;
    // The overload with an error code returns false instead of throwing when the path cannot be
    // examined, so a missing file, a directory and a device all end in the same ContentError.
    if (!std::filesystem::is_regular_file(file, error))
        throw ContentError(file.string(), "", "", "the ad settings file cannot be read (missing, or not a file)");
    return SettingsReader(file.string()).read(readContentJson(file.string(), MaxSettingsBytes));
}

}  // namespace engine

/*
 * Loads the ad unit asset and hands it out only when its three units are filled in, so callers
 * need a single null check.
 */
#include "game/ads/AdUnitSettings.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace game {

const AdUnitSettings* AdUnitSettings::load(engine::World& world) {
    // Serves only the error messages; the load itself goes by the asset name.
    const std::string file = (world.resources().contentDir() / "assets" / (std::string(AssetName) + ".json")).string();
    const auto* units = world.resources().load<AdUnitSettings>(AssetName);  // a broken file is logged by the loader
    if (!units) {
        engine::log::error(file + ": the built-in ad units are missing (expected a data asset of type " +
                           std::string(typeName) + ")");
        return nullptr;
    }
    // Pairs each field name with a reference to the asset's string, without copying; the first
    // empty one ends the check.
    const struct {
        const char* field;
        const std::string& value;
    } required[] = {{"testBannerAdId", units->testBannerAdId},
                    {"testInterstitialAdId", units->testInterstitialAdId},
                    {"testRewardedAdId", units->testRewardedAdId}};
    for (const auto& unit : required) {
        if (unit.value.empty()) {
            engine::log::error(file + ": " + unit.field + ": the ad unit is missing or empty");
            return nullptr;
        }
    }
    return units;
}

}  // namespace game

#pragma once
// The ad units the game builds in, read from the data asset "AdUnits": network A's published test units,
// which are also the built-in release units until a scene sets real ones.

#include "engine/core/Asset.h"
#include "engine/core/TypeBuilder.h"

#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace game {

class AdUnitSettings final : public engine::Asset {
public:
    static constexpr std::string_view typeName = "AdUnitSettings";
    static void describe(engine::TypeBuilder<AdUnitSettings>& type) {
        type.field("testBannerAdId", &AdUnitSettings::testBannerAdId)
            .field("testInterstitialAdId", &AdUnitSettings::testInterstitialAdId)
            .field("testRewardedAdId", &AdUnitSettings::testRewardedAdId);
    }

    // The name of the asset file under content/assets.
    static constexpr std::string_view AssetName = "AdUnits";

    // The world's unit settings; nullptr, with an error logged, when the asset is missing, broken or lacks a
    // unit.
    static const AdUnitSettings* load(engine::World& world);

    std::string testBannerAdId;
    std::string testInterstitialAdId;
    std::string testRewardedAdId;
};

}  // namespace game

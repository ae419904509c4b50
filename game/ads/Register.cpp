// The ads folder's content types: the ad facade and the "AdUnits" asset.

#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ads/AdUnitSettings.h"
#include "game/ads/AdsManager.h"

namespace game {
void registerAdsTypes(engine::TypeRegistry& types) {
    types.add<AdsManager>();
    types.add<AdUnitSettings>();
}
}  // namespace game

/*
 * Registers the two types that the rewarded videos draw on for their ad unit.
 */
#include "game/rewards/RewardsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ads/AdUnitSettings.h"
#include "game/ads/AdsManager.h"

namespace game {
void registerRewardsTypes(engine::TypeRegistry& types) {
    types.add<AdsManager>();
    types.add<AdUnitSettings>();
}
}  // namespace game

#include "game/rewards/RewardsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/rewards/AdUnitSettings.h"
#include "game/rewards/AdsManager.h"

namespace game {
void registerRewardsTypes(engine::TypeRegistry& types) {
    types.add<AdsManager>();
    types.add<AdUnitSettings>();
}
}  // namespace game

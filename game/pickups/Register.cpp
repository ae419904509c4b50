// The pickups folder's components.

#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/pickups/HealthPickup.h"
#include "game/pickups/WeaponPickup.h"

namespace game {
void registerPickupTypes(engine::TypeRegistry& types) {
    types.add<WeaponPickup>();
    types.add<HealthPickup>();
}
}  // namespace game

// The unit folder's components. Its records (DamageObject, Weapon) need no registration.

#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/unit/HealthSystem.h"
#include "game/unit/ProjectileSpawnPos.h"
#include "game/unit/UnitAnimator.h"
#include "game/unit/UnitState.h"

namespace game {
void registerUnitTypes(engine::TypeRegistry& types) {
    types.add<UnitState>();
    types.add<HealthSystem>();
    types.add<UnitAnimator>();
    types.add<ProjectileSpawnPos>();
}
}  // namespace game

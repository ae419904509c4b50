#include "game/combat/AttackTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/combat/HealthPickup.h"
#include "game/combat/PlayerCombat.h"
#include "game/combat/TrainingDummy.h"
#include "game/combat/WeaponPickup.h"

namespace game {
void registerAttackTypes(engine::TypeRegistry& types) {
    types.add<PlayerCombat>();
    types.add<WeaponPickup>();
    types.add<HealthPickup>();
    types.add<TrainingDummy>();
}
}  // namespace game

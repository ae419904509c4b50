/*
 * Adds the player's attack component, the two pickups and the training dummy to the registry it is
 * given, as one step of registerCombatTypes.
 */
#include "game/combat/AttackTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/pickups/HealthPickup.h"
#include "game/player/PlayerCombat.h"
#include "game/enemy/TrainingDummy.h"
#include "game/pickups/WeaponPickup.h"

namespace game {
void registerAttackTypes(engine::TypeRegistry& types) {
    types.add<PlayerCombat>();
    types.add<WeaponPickup>();
    types.add<HealthPickup>();
    types.add<TrainingDummy>();
}
}  // namespace game

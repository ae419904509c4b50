#include "game/combat/CombatTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/combat/AttackTypes.h"
#include "game/combat/InputTypes.h"
#include "game/combat/MovementTypes.h"
#include "game/combat/UnitTypes.h"
#include "game/unit/UnitState.h"

namespace game {
// Each group of combat components registers itself; this list grows as they land.
void registerCombatTypes(engine::TypeRegistry& types) {
    types.add<UnitState>();
    registerInputTypes(types);
    registerUnitTypes(types);
    registerMovementTypes(types);
    registerAttackTypes(types);
}
}  // namespace game

#include "game/combat/CombatTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/combat/UnitState.h"

namespace game {
// Each combat component is added here as it lands.
void registerCombatTypes(engine::TypeRegistry& types) { types.add<UnitState>(); }
}  // namespace game

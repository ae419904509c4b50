// The player folder's components: the fighter's movement and combat, and the free-fly mover.

#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/player/PlayerCombat.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerMovementNew.h"

namespace game {
void registerPlayerTypes(engine::TypeRegistry& types) {
    types.add<PlayerMovement>();
    types.add<PlayerCombat>();
    types.add<PlayerMovementNew>();
}
}  // namespace game

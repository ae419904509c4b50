#include "game/combat/MovementTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/combat/CameraFollow.h"
#include "game/combat/PlayerMovement.h"
#include "game/combat/PlayerMovementNew.h"

namespace game {
void registerMovementTypes(engine::TypeRegistry& types) {
    types.add<PlayerMovement>();
    types.add<PlayerMovementNew>();
    types.add<CameraFollow>();
}
}  // namespace game

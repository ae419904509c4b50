/*
 * Adds two player movers and the camera rig to the registry; registerCameraTypes adds CameraFollow
 * as well.
 */
#include "game/combat/MovementTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/camera/CameraFollow.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerMovementNew.h"

namespace game {
void registerMovementTypes(engine::TypeRegistry& types) {
    types.add<PlayerMovement>();
    types.add<PlayerMovementNew>();
    types.add<CameraFollow>();
}
}  // namespace game

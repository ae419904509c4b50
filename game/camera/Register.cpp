// The camera folder's components: the follow rig and the camera effects.

#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/camera/CamShake.h"
#include "game/camera/CamSlowMotionDelay.h"
#include "game/camera/CameraFollow.h"

namespace game {
void registerCameraTypes(engine::TypeRegistry& types) {
    types.add<CameraFollow>();
    types.add<CamShake>();
    types.add<CamSlowMotionDelay>();
}
}  // namespace game

/*
 * Adds health, its HUD bar, the animator bridge and two camera effects to the registry;
 * registerCameraTypes also lists CamShake and CamSlowMotionDelay.
 */
#include "game/combat/UnitTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/camera/CamShake.h"
#include "game/camera/CamSlowMotionDelay.h"
#include "game/unit/HealthSystem.h"
#include "game/hud/UIHUDHealthBar.h"
#include "game/unit/UnitAnimator.h"

namespace game {
void registerUnitTypes(engine::TypeRegistry& types) {
    types.add<HealthSystem>();
    types.add<UIHUDHealthBar>();
    types.add<UnitAnimator>();
    types.add<CamShake>();
    types.add<CamSlowMotionDelay>();
}
}  // namespace game

#include "game/combat/UnitTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/combat/CamShake.h"
#include "game/combat/CamSlowMotionDelay.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/UIHUDHealthBar.h"
#include "game/combat/UnitAnimator.h"

namespace game {
void registerUnitTypes(engine::TypeRegistry& types) {
    types.add<HealthSystem>();
    types.add<UIHUDHealthBar>();
    types.add<UnitAnimator>();
    types.add<CamShake>();
    types.add<CamSlowMotionDelay>();
}
}  // namespace game

/*
 * Fills one registry by passing it through the registration functions of the engine modules and
 * then those of the game's folders.
 */
#include "game/GameTypes.h"

#include "engine/anim/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace game {
// A new folder's function has to be declared in the header and called here, or its types are left
// out of the full set.
void registerAllTypes(engine::TypeRegistry& types) {
    engine::registerUiTypes(types);
    engine::registerAnimationTypes(types);
    engine::registerAudioTypes(types);
    engine::registerPhysicsTypes(types);
    engine::registerRenderTypes(types);
    registerProgressTypes(types);
    registerAdsTypes(types);
    registerInputTypes(types);
    registerCameraTypes(types);
    registerUnitTypes(types);
    registerPlayerTypes(types);
    registerEnemyTypes(types);
    registerPickupTypes(types);
    registerProjectileTypes(types);
    registerPropTypes(types);
    registerHudTypes(types);
    registerLevelTypes(types);
    registerRewardsTypes(types);
    registerMenuTypes(types);
}
}  // namespace game

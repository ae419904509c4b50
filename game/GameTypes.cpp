#include "game/GameTypes.h"

#include "engine/anim/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/combat/CombatTypes.h"
#include "game/level/LevelTypes.h"
#include "game/menu/RegisterMenu.h"
#include "game/progress/AudioServiceTypes.h"
#include "game/progress/ProgressTypes.h"
#include "game/rewards/RewardsTypes.h"

namespace game {
void registerAllTypes(engine::TypeRegistry& types) {
    engine::registerUiTypes(types);
    engine::registerAnimationTypes(types);
    engine::registerAudioTypes(types);
    engine::registerPhysicsTypes(types);
    engine::registerRenderTypes(types);
    registerProgressTypes(types);
    registerAudioServiceTypes(types);
    registerCombatTypes(types);
    registerLevelTypes(types);
    registerRewardsTypes(types);
    registerMenuTypes(types);
}
}  // namespace game

/*
 * Adds the input manager and the on-screen button and joystick to the registry, called from
 * registerCombatTypes.
 */
#include "game/combat/InputTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/combat/InputManager.h"
#include "game/combat/UIButton.h"
#include "game/combat/UIJoystick.h"

namespace game {
void registerInputTypes(engine::TypeRegistry& types) {
    types.add<InputManager>();
    types.add<UIButton>();
    types.add<UIJoystick>();
}
}  // namespace game

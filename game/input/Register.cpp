// The input folder's components: the input manager and the on-screen button and joystick.

#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/input/InputManager.h"
#include "game/input/UIButton.h"
#include "game/input/UIJoystick.h"

namespace game {
void registerInputTypes(engine::TypeRegistry& types) {
    types.add<InputManager>();
    types.add<UIButton>();
    types.add<UIJoystick>();
}
}  // namespace game

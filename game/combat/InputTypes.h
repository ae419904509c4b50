#pragma once
// Registers the fighter's input components (InputManager, UIButton, UIJoystick) with a world's type registry.

namespace engine {
class TypeRegistry;
}

namespace game {
void registerInputTypes(engine::TypeRegistry& types);
}

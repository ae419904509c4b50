#pragma once
// Registers the fighter's movement, the free-fly mover and the follow camera with a world's type registry.

namespace engine {
class TypeRegistry;
}

namespace game {
void registerMovementTypes(engine::TypeRegistry& types);
}

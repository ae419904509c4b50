#pragma once
// Registers the combat components with a world's type registry.

namespace engine {
class TypeRegistry;
}

namespace game {
void registerCombatTypes(engine::TypeRegistry& types);
}

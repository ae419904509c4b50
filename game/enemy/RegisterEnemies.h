#pragma once
// Registers the enemies' component and asset types.

namespace engine {
class TypeRegistry;
}

namespace game {
void registerEnemyTypes(engine::TypeRegistry& types);
}

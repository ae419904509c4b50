#pragma once
// Registers the progress components with a world's type registry.

namespace engine {
class TypeRegistry;
}

namespace game {
void registerProgressTypes(engine::TypeRegistry& types);
}

#pragma once
// Registers the level flow's components with a world's type registry, so that content files can name them.

namespace engine {
class TypeRegistry;
}

namespace game {
void registerLevelTypes(engine::TypeRegistry& types);
}

#pragma once
// Registers every engine and game type that content files may name.

namespace engine {
class TypeRegistry;
}

namespace game {
void registerAllTypes(engine::TypeRegistry& types);
}

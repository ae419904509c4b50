#pragma once
// Registers the user-interface components with a world's type registry.

namespace engine {
class TypeRegistry;
void registerUiTypes(TypeRegistry& types);
}  // namespace engine

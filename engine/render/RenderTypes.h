#pragma once
// Registers the rendering components (and the records and enumerations they hold) with a type registry, so
// content can name them.

namespace engine {
class TypeRegistry;
void registerRenderTypes(TypeRegistry& types);
}  // namespace engine

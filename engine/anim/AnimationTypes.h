#pragma once
// Registers the animation components with a world's type registry, so that content can name them.

namespace engine {
class TypeRegistry;
void registerAnimationTypes(TypeRegistry& types);
}  // namespace engine

#pragma once
// Registers the physics components (Rigidbody, BoxCollider, SphereCollider, CapsuleCollider) with a world's
// type registry, so that content files can name them.

namespace engine {
class TypeRegistry;
void registerPhysicsTypes(TypeRegistry& types);
}  // namespace engine

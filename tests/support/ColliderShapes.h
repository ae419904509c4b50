#pragma once
// Collider shapes by kind, for the physics tests that build Bullet shapes straight from them.

#include "engine/physics/ColliderShape.h"

namespace engine::testsupport {

inline engine::ColliderShape boxShape(glm::vec3 half) {
    return {.kind = engine::ColliderShape::Kind::Box, .halfExtents = half};
}

inline engine::ColliderShape sphereShape(float radius) {
    return {.kind = engine::ColliderShape::Kind::Sphere, .radius = radius};
}

inline engine::ColliderShape capsuleShape(float radius, float height, int axis) {
    return {.kind = engine::ColliderShape::Kind::Capsule, .radius = radius, .height = height, .axis = axis};
}

}  // namespace engine::testsupport

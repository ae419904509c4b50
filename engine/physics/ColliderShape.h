#pragma once
// The solid a collider stands for once its object's scale is applied, in the collider's own frame (centred on
// its centre, axes along its object's axes). The physics world builds its Bullet shape from this, and rebuilds
// it when the description changes.

#include <glm/glm.hpp>

namespace engine {

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    glm::vec3 halfExtents{0.5f};  // Box
    float radius = 0.5f;          // Sphere, Capsule
    float height = 2.0f;          // Capsule: end to end, both caps included
    int axis = 1;                 // Capsule: 0 x, 1 y, 2 z

    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

// The same kind and axis, and sizes equal up to rounding: a turning object's scale wobbles in the last digits.
bool sameSize(const ColliderShape& a, const ColliderShape& b);

}  // namespace engine

/*
 * Turns a capsule's radius, height and direction into a scaled ColliderShape, and words the
 * complaint about field values that are out of range. Both go by validAxis, so the axis named in
 * the message is the one the shape uses.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
int validAxis(int direction) { return direction >= 0 && direction <= 2 ? direction : 1; }
}  // namespace

ColliderShape CapsuleCollider::shapeAt(glm::vec3 scale) const {
    const glm::vec3 s = glm::abs(scale);
    const int axis = validAxis(direction);
    float across = 0.0f;  // the radius grows with the larger of the two scales across the axis
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, s[i]);
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.axis = axis;
    shape.radius = std::abs(radius) * across;
    // With radius 0.5, height 2 and scale (2, 1, 3) along y, across is 3, so the radius becomes
    // 1.5 and the height rises from 2 to 3: a sphere.
    shape.height = std::max(std::abs(height) * s[axis], 2.0f * shape.radius);
    return shape;
}

std::string CapsuleCollider::fieldProblem() const {
    if (validAxis(direction) != direction)
        return "direction " + std::to_string(direction) + " is not 0 (x), 1 (y) or 2 (z); the capsule lies along y";
    if (!std::isfinite(radius) || radius < 0.0f || !std::isfinite(height) || height < 0.0f)
        return "radius or height is negative or non-finite; the capsule uses the absolute values";
    return {};
}

}  // namespace engine

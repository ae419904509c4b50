/*
 * Turns the sphere's radius and the object's scale into a shape for physics, and reports an
 * unusable radius.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

ColliderShape SphereCollider::shapeAt(glm::vec3 scale) const {
    const glm::vec3 s = glm::abs(scale);
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    // Radius 0.5 at scale (-2, 1, 3) gives 0.5 * 3 = 1.5.
    shape.radius = std::abs(radius) * std::max({s.x, s.y, s.z});
    return shape;
}

std::string SphereCollider::fieldProblem() const {
    if (!std::isfinite(radius) || radius < 0.0f)
        return "radius is negative or non-finite; the sphere uses its absolute value";
    return {};
}

}  // namespace engine

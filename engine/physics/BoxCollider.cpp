/*
 * Halves the edge lengths times scale, made absolute per axis, so size 2 at scale -3 gives 3;
 * negative or non-finite sizes yield a warning text.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace engine {

ColliderShape BoxCollider::shapeAt(glm::vec3 scale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.halfExtents = glm::abs(size * scale) * 0.5f;
    return shape;
}

std::string BoxCollider::fieldProblem() const {
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(size[i]) || size[i] < 0.0f)
            return "size has a negative or non-finite component; the box uses the absolute values";
    return {};
}

}  // namespace engine

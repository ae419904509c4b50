#pragma once
// A capsule-shaped collider: a cylinder with half-sphere caps, `height` from end to end (caps included),
// lying along one of the object's local axes and centred on `center`. A height below twice the radius makes
// it a sphere.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    static constexpr std::string_view typeName = "CapsuleCollider";
    static void describe(TypeBuilder<CapsuleCollider>& type) {
        type.inherit<Collider>()
            .field("radius", &CapsuleCollider::radius)
            .field("height", &CapsuleCollider::height)
            .field("direction", &CapsuleCollider::direction);
    }

    float radius = 0.5f;
    float height = 2.0f;
    // The local axis the capsule lies along: 0 x, 1 y, 2 z.
    int direction = 1;

    ColliderShape shapeAt(glm::vec3 scale) const override;

protected:
    std::string fieldProblem() const override;
};

}  // namespace engine

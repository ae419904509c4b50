#pragma once
// A sphere-shaped collider of `radius` around `center`; the largest axis of the object's scale scales it.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    static constexpr std::string_view typeName = "SphereCollider";
    static void describe(TypeBuilder<SphereCollider>& type) {
        type.inherit<Collider>().field("radius", &SphereCollider::radius);
    }

    float radius = 0.5f;

    ColliderShape shapeAt(glm::vec3 scale) const override;

protected:
    std::string fieldProblem() const override;
};

}  // namespace engine

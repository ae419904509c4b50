#pragma once
// A box-shaped collider: `size` along the object's local axes, centred on `center`.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    static constexpr std::string_view typeName = "BoxCollider";
    static void describe(TypeBuilder<BoxCollider>& type) {
        type.inherit<Collider>().field("size", &BoxCollider::size);
    }

    // Full edge lengths in the object's local space, before its scale.
    glm::vec3 size{1.0f};

    ColliderShape shapeAt(glm::vec3 scale) const override;

protected:
    std::string fieldProblem() const override;
};

}  // namespace engine

#pragma once
// A rectangular 2D collider of a user-interface element (see Collider2D): `size` in the element's own units,
// centred at the pivot plus `offset`.

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    static constexpr std::string_view typeName = "BoxCollider2D";
    static void describe(TypeBuilder<BoxCollider2D>& type) {
        type.inherit<Collider2D>().field("size", &BoxCollider2D::size);
    }

    glm::vec2 size{1.0f};

    void windowShape(const ElementGeometry& geometry, std::vector<glm::vec2>& out) const override;
};

}  // namespace engine

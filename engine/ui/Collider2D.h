#pragma once
// The base of the user interface's 2D colliders. They take part in no physics: each frame the user interface
// tests every pair of colliders on its elements, and when two start to overlap and at least one is a
// trigger, both objects hear onTriggerEnter2D with the other's collider, once, until they part again.
// Shapes are in the element's own units around its pivot and turn and scale with the element.

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/ElementGeometry.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Collider2D : public Component {
public:
    static constexpr std::string_view typeName = "Collider2D";
    static void describe(TypeBuilder<Collider2D>& type) {
        type.field("isTrigger", &Collider2D::isTrigger).field("offset", &Collider2D::offset);
    }

    bool isTrigger = false;
    glm::vec2 offset{0.0f};  // of the shape's centre from the pivot

    // The shape as a convex polygon in window pixels, for the element placed at `geometry`, written over `out`
    // (whose storage is reused: the shapes are asked for every frame).
    virtual void windowShape(const ElementGeometry& geometry, std::vector<glm::vec2>& out) const = 0;
};

// Whether two convex polygons share any point (touching edges count).
bool convexPolygonsOverlap(const std::vector<glm::vec2>& a, const std::vector<glm::vec2>& b);

}  // namespace engine

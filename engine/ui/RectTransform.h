#pragma once
// The rectangle of a user-interface element inside its parent's, as the common engines define it: the anchors
// are fractions of the parent's rectangle (equal anchors pin a point, different ones stretch), `sizeDelta` is
// the size beyond the anchors' span, `pivot` is the element's own fixed point (fractions of its size) and
// `anchoredPosition` places the pivot relative to the anchors' point. The object's transform adds rotation
// and scale about the pivot; its position is not used by the layout.

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/ElementGeometry.h"

#include <glm/glm.hpp>

#include <optional>

namespace engine {

class RectTransform : public Component {
public:
    static constexpr std::string_view typeName = "RectTransform";
    static void describe(TypeBuilder<RectTransform>& type) {
        type.field("anchorMin", &RectTransform::anchorMin)
            .field("anchorMax", &RectTransform::anchorMax)
            .field("pivot", &RectTransform::pivot)
            .field("anchoredPosition", &RectTransform::anchoredPosition)
            .field("sizeDelta", &RectTransform::sizeDelta);
    }

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Where the element is now, computed through its parents up to its canvas (headless too).
    ElementGeometry geometry() const { return geometryOf(object()); }
    // The element's rectangle in window pixels (origin bottom left); its bounding box when rotated.
    WindowRect windowRect() const { return geometry().windowBounds(); }
    // The element's size in canvas units.
    glm::vec2 rectSize() const { return geometry().localSize(); }
    // The point under a window position in the element's own units, relative to its pivot; empty when the
    // element is squashed flat.
    std::optional<glm::vec2> windowToLocal(glm::vec2 windowPoint) const { return geometry().toLocal(windowPoint); }
};

}  // namespace engine

#pragma once
// An outline around the text or image on the same object: the graphic drawn again four times in
// `effectColor`, moved by ±effectDistance.x and ±effectDistance.y (own units), behind the graphic itself.
// The copies take the graphic's transparency too, so a faded label fades with its outline.

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/DrawList2D.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Outline : public Component {
public:
    static constexpr std::string_view typeName = "Outline";
    static void describe(TypeBuilder<Outline>& type) {
        type.field("effectColor", &Outline::effectColor).field("effectDistance", &Outline::effectDistance);
    }

    glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 effectDistance{1.0f, -1.0f};

    // The four copies of `graphic` (own units), appended to `out`.
    void appendCopies(const std::vector<Vertex2D>& graphic, std::vector<Vertex2D>& out) const;
};

}  // namespace engine

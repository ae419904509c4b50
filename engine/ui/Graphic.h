#pragma once
// The base of everything a canvas draws (images and texts): a colour, whether it takes pointer input, and
// the triangles it makes. An element is a raycast target when its graphic is active, enabled and has
// `raycastTarget`; the topmost such element under a pointer receives the pointer, so a panel drawn over a
// button shields it.

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/DrawList2D.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class FontAtlas;
class SpriteCache;

// What a graphic may use while it builds its triangles.
struct MeshContext {
    glm::vec2 rectMin{0.0f};     // the element's rectangle in own units (origin at the pivot)
    glm::vec2 rectMax{0.0f};
    float pixelsPerUnit = 1.0f;  // window pixels per own unit, for crisp text
    FontAtlas* font = nullptr;   // null when no font could be opened
    SpriteCache* sprites = nullptr;
};

// Triangles in the element's own units sharing one picture (nullptr: plain colour).
struct GraphicMesh {
    const Image* image = nullptr;
    std::vector<Vertex2D> vertices;
};

class Graphic : public Component {
public:
    static constexpr std::string_view typeName = "Graphic";
    static void describe(TypeBuilder<Graphic>& type) {
        type.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
    }

    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    // Appends this graphic's triangles, coloured with color × tint, to `out`.
    virtual void buildMesh(const MeshContext& context, GraphicMesh& out) const = 0;

    // The colour multiplier a button or slider applies for its state (pressed, disabled); 1 otherwise. The
    // user interface sets it every frame before drawing.
    glm::vec4 tint() const { return tint_; }
    void setTint(glm::vec4 tint) { tint_ = tint; }
    // color × tint.
    glm::vec4 drawColor() const { return color * tint_; }

private:
    glm::vec4 tint_{1.0f};
};

}  // namespace engine

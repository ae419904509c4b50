#include "engine/ui/Text.h"

#include "engine/ui/FontAtlas.h"

namespace engine {

TextLayout Text::layout(FontAtlas& font, float pixelsPerUnit, glm::vec2 rectMin, glm::vec2 rectMax) const {
    return layoutText(font, text, fontSize, pixelsPerUnit, alignment, rectMin, rectMax);
}

void Text::buildMesh(const MeshContext& context, GraphicMesh& out) const {
    if (!context.font || text.empty()) return;
    out.image = &context.font->image();
    const glm::vec4 shade = drawColor();
    for (const GlyphQuad& q : layout(*context.font, context.pixelsPerUnit, context.rectMin, context.rectMax).quads) {
        const Vertex2D a{q.min, q.uvMin, shade}, b{{q.max.x, q.min.y}, {q.uvMax.x, q.uvMin.y}, shade},
            c{q.max, q.uvMax, shade}, d{{q.min.x, q.max.y}, {q.uvMin.x, q.uvMax.y}, shade};
        out.vertices.insert(out.vertices.end(), {a, b, c, a, c, d});
    }
}

}  // namespace engine

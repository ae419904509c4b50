/*
 * Turns a label into textured triangles by way of a cached layout. buildMesh asks drawnLayout for
 * the glyph quads, and drawnLayout runs layoutText only when an input recorded in drawn_ differs
 * from the current one. Colour is written into the vertices on each build, so it takes no part in
 * that comparison.
 */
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
    for (const GlyphQuad& q : drawnLayout(context).quads) {
        // Corners run a (min), b (max x, min y), c (max), d (min x, max y); triangles abc and acd
        // share the diagonal, so 10 glyphs give 60 vertices.
        const Vertex2D a{q.min, q.uvMin, shade}, b{{q.max.x, q.min.y}, {q.uvMax.x, q.uvMin.y}, shade},
            c{q.max, q.uvMax, shade}, d{{q.min.x, q.max.y}, {q.uvMin.x, q.uvMax.y}, shade};
        out.vertices.insert(out.vertices.end(), {a, b, c, a, c, d});
    }
}

bool Text::DrawnLayout::isFor(const Text& label, const MeshContext& context) const {
    // A cache that was never filled has a null font and cannot match, since buildMesh returns
    // early without one.
    return font == context.font && fontGeneration == context.font->generation() && text == label.text &&
           fontSize == label.fontSize && alignment == label.alignment && pixelsPerUnit == context.pixelsPerUnit &&
           rectMin == context.rectMin && rectMax == context.rectMax;
}

const TextLayout& Text::drawnLayout(const MeshContext& context) const {
    if (drawn_.isFor(*this, context)) return drawn_.layout;
    FontAtlas& font = *context.font;
    drawn_.text = text;
    drawn_.fontSize = fontSize;
    drawn_.pixelsPerUnit = context.pixelsPerUnit;
    drawn_.alignment = alignment;
    drawn_.rectMin = context.rectMin;
    drawn_.rectMax = context.rectMax;
    drawn_.font = &font;
    layoutText(font, text, fontSize, context.pixelsPerUnit, alignment, context.rectMin, context.rectMax, drawn_.layout);
    // After laying out: the layout holds for the atlas as this text's own new glyphs left it.
    drawn_.fontGeneration = font.generation();
    ++layoutCount_;
    return drawn_.layout;
}

}  // namespace engine

#pragma once
// Places the glyphs of a UTF-8 string in a rectangle: lines broken at '\n' (no wrapping; a long line runs
// past the rectangle's sides), each line aligned left, centred or right, the block aligned to the top, middle
// or bottom. Glyphs are rasterised at the size the text has on screen, so they stay crisp, and the layout is
// returned in the element's own units. Every glyph is rasterised before any is placed, so the texture
// coordinates hold for the atlas as it is after the call, even when the text's new glyphs made it grow.

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

namespace engine {

class FontAtlas;

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct GlyphQuad {
    glm::vec2 min, max;      // own units
    glm::vec2 uvMin, uvMax;  // in the atlas picture
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    float width = 0.0f;   // of the widest line, own units
    float height = 0.0f;  // of the block of lines
    int pixelSize = 0;    // the size the glyphs were rasterised at
};

// `pixelsPerUnit` is the element's on-screen scale.
TextLayout layoutText(FontAtlas& font, std::string_view utf8, float fontSize, float pixelsPerUnit,
                      TextAlignment alignment, glm::vec2 rectMin, glm::vec2 rectMax);
// The same layout written over `out`, whose storage is reused, so laying a text out again allocates nothing
// once its quads have had room.
void layoutText(FontAtlas& font, std::string_view utf8, float fontSize, float pixelsPerUnit, TextAlignment alignment,
                glm::vec2 rectMin, glm::vec2 rectMax, TextLayout& out);

}  // namespace engine

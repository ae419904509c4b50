#include "engine/ui/TextLayout.h"

#include "engine/ui/FontAtlas.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {

namespace {

// Tabs are drawn as spaces.
char32_t drawnCodePoint(char32_t c) { return c == U'\t' ? U' ' : c; }

// Rasterises every glyph of the text before anything is placed, since a new glyph may grow the atlas and move
// the texture coordinates of those placed before it. Returns the number of lines.
std::size_t rasteriseGlyphs(FontAtlas& font, std::string_view utf8, int pixelSize) {
    std::size_t lines = 1;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = nextCodePoint(utf8, i);
        if (c == U'\n') ++lines;
        else if (c != U'\r') font.glyph(drawnCodePoint(c), pixelSize);
    }
    return lines;
}

// Calls visit(glyph) for each glyph of the line that starts at byte `begin`, in order; returns where the next
// line starts. A glyph the atlas could not place is left out, as it was when rasterised.
template <class Visit>
std::size_t forEachGlyphOfLine(const FontAtlas& font, std::string_view utf8, std::size_t begin, int pixelSize,
                               Visit&& visit) {
    std::size_t i = begin;
    while (i < utf8.size()) {
        const char32_t c = nextCodePoint(utf8, i);
        if (c == U'\n') break;
        if (c == U'\r') continue;
        if (const FontAtlas::Glyph* glyph = font.findGlyph(drawnCodePoint(c), pixelSize)) visit(*glyph);
    }
    return i;
}

}  // namespace

TextLayout layoutText(FontAtlas& font, std::string_view utf8, float fontSize, float pixelsPerUnit,
                      TextAlignment alignment, glm::vec2 rectMin, glm::vec2 rectMax) {
    TextLayout layout;
    layoutText(font, utf8, fontSize, pixelsPerUnit, alignment, rectMin, rectMax, layout);
    return layout;
}

void layoutText(FontAtlas& font, std::string_view utf8, float fontSize, float pixelsPerUnit, TextAlignment alignment,
                glm::vec2 rectMin, glm::vec2 rectMax, TextLayout& layout) {
    layout.quads.clear();
    layout.width = layout.height = 0.0f;
    layout.pixelSize = 0;
    if (!font.isOpen() || fontSize <= 0.0f || pixelsPerUnit <= 0.0f) return;
    layout.pixelSize = std::clamp(static_cast<int>(std::lround(fontSize * pixelsPerUnit)), 1, 512);
    const float unitsPerPixel = fontSize / static_cast<float>(layout.pixelSize);

    const std::size_t lineCount = rasteriseGlyphs(font, utf8, layout.pixelSize);
    const auto linesBelowFirst = static_cast<float>(lineCount - 1);
    const FontAtlas::LineMetrics metrics = font.lineMetrics(layout.pixelSize);
    const float ascender = metrics.ascender * unitsPerPixel, descender = metrics.descender * unitsPerPixel;
    const float lineHeight = metrics.lineHeight * unitsPerPixel;
    layout.height = ascender - descender + lineHeight * linesBelowFirst;

    const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float baseline = rectMax.y - ascender;                                             // upper
    if (row == 1) baseline = (rectMin.y + rectMax.y + layout.height) * 0.5f - ascender;  // middle
    if (row == 2) baseline = rectMin.y - descender + lineHeight * linesBelowFirst;

    for (std::size_t lineStart = 0, line = 0; line < lineCount; ++line) {
        float linePixels = 0.0f;
        forEachGlyphOfLine(font, utf8, lineStart, layout.pixelSize,
                           [&](const FontAtlas::Glyph& g) { linePixels += g.advance; });
        const float width = linePixels * unitsPerPixel;
        layout.width = std::max(layout.width, width);
        float start = rectMin.x;
        if (column == 1) start = (rectMin.x + rectMax.x - width) * 0.5f;
        if (column == 2) start = rectMax.x - width;
        float penX = 0.0f;  // pixels from the line's start
        lineStart = forEachGlyphOfLine(font, utf8, lineStart, layout.pixelSize, [&](const FontAtlas::Glyph& g) {
            const float pen = penX;
            penX += g.advance;
            if (g.width == 0 || g.height == 0) return;
            GlyphQuad quad;
            quad.min = {start + (pen + static_cast<float>(g.bearingX)) * unitsPerPixel,
                        baseline + static_cast<float>(g.bearingY - g.height) * unitsPerPixel};
            quad.max = quad.min + glm::vec2(static_cast<float>(g.width), static_cast<float>(g.height)) * unitsPerPixel;
            std::tie(quad.uvMin, quad.uvMax) = font.uvOf(g);
            layout.quads.push_back(quad);
        });
        baseline -= lineHeight;
    }
}

}  // namespace engine

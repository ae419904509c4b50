#include "engine/ui/TextLayout.h"

#include "engine/ui/FontAtlas.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {

namespace {

struct PlacedGlyph {
    const FontAtlas::Glyph* glyph;
    float penX;  // pixels from the line's start
};

struct Line {
    std::vector<PlacedGlyph> glyphs;
    float width = 0.0f;  // pixels
};

std::vector<Line> breakLines(FontAtlas& font, const std::u32string& text, int pixelSize) {
    std::vector<Line> lines(1);
    for (char32_t c : text) {
        if (c == U'\n') {
            lines.emplace_back();
            continue;
        }
        if (c == U'\r') continue;
        const FontAtlas::Glyph* glyph = font.glyph(c == U'\t' ? U' ' : c, pixelSize);
        if (!glyph) continue;
        Line& line = lines.back();
        line.glyphs.push_back({glyph, line.width});
        line.width += glyph->advance;
    }
    return lines;
}

}  // namespace

TextLayout layoutText(FontAtlas& font, std::string_view utf8, float fontSize, float pixelsPerUnit,
                      TextAlignment alignment, glm::vec2 rectMin, glm::vec2 rectMax) {
    TextLayout layout;
    if (!font.isOpen() || fontSize <= 0.0f || pixelsPerUnit <= 0.0f) return layout;
    layout.pixelSize = std::clamp(static_cast<int>(std::lround(fontSize * pixelsPerUnit)), 1, 512);
    const float unitsPerPixel = fontSize / static_cast<float>(layout.pixelSize);

    const std::vector<Line> lines = breakLines(font, decodeUtf8(utf8), layout.pixelSize);
    const FontAtlas::LineMetrics metrics = font.lineMetrics(layout.pixelSize);
    const float ascender = metrics.ascender * unitsPerPixel, descender = metrics.descender * unitsPerPixel;
    const float lineHeight = metrics.lineHeight * unitsPerPixel;
    layout.height = ascender - descender + lineHeight * static_cast<float>(lines.size() - 1);

    const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float baseline = rectMax.y - ascender;                                             // upper
    if (row == 1) baseline = (rectMin.y + rectMax.y + layout.height) * 0.5f - ascender;  // middle
    if (row == 2) baseline = rectMin.y - descender + lineHeight * static_cast<float>(lines.size() - 1);

    for (const Line& line : lines) {
        const float width = line.width * unitsPerPixel;
        layout.width = std::max(layout.width, width);
        float start = rectMin.x;
        if (column == 1) start = (rectMin.x + rectMax.x - width) * 0.5f;
        if (column == 2) start = rectMax.x - width;
        for (const PlacedGlyph& placed : line.glyphs) {
            const FontAtlas::Glyph& g = *placed.glyph;
            if (g.width == 0 || g.height == 0) continue;
            GlyphQuad quad;
            quad.min = {start + (placed.penX + static_cast<float>(g.bearingX)) * unitsPerPixel,
                        baseline + static_cast<float>(g.bearingY - g.height) * unitsPerPixel};
            quad.max = quad.min + glm::vec2(static_cast<float>(g.width), static_cast<float>(g.height)) * unitsPerPixel;
            std::tie(quad.uvMin, quad.uvMax) = font.uvOf(g);
            layout.quads.push_back(quad);
        }
        baseline -= lineHeight;
    }
    return layout;
}

}  // namespace engine

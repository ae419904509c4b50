#pragma once
// Glyphs of one font, rasterised with FreeType on first use at each pixel size and packed into one picture
// (white, coverage in alpha) that the renderer draws text from. The picture grows when it is full; its
// `version` goes up whenever its pixels change and `generation()` whenever its size changes, which moves
// every glyph's texture coordinates.

#include "engine/render/DrawList2D.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <utility>

namespace engine {

class FontAtlas {
public:
    // A glyph's place in the picture and its metrics, in pixels at its size.
    struct Glyph {
        int x = 0, y = 0;            // bottom-left corner in the picture
        int width = 0, height = 0;   // 0 for blank glyphs (a space)
        int bearingX = 0;            // from the pen to the left edge
        int bearingY = 0;            // from the baseline up to the top edge
        float advance = 0.0f;        // pen movement to the next glyph
    };
    struct LineMetrics {
        float ascender = 0.0f;   // above the baseline
        float descender = 0.0f;  // below it (negative)
        float lineHeight = 0.0f;
    };

    // Opens the font; when that fails the error names the file, and the atlas draws nothing.
    explicit FontAtlas(const std::filesystem::path& fontFile);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    bool isOpen() const { return face_ != nullptr; }
    // The glyph of a code point at a pixel size, rasterised now when new; nullptr when it cannot be placed.
    const Glyph* glyph(char32_t codePoint, int pixelSize);
    // The glyph when it is already in the picture, without adding it.
    const Glyph* findGlyph(char32_t codePoint, int pixelSize) const;
    LineMetrics lineMetrics(int pixelSize);
    // Texture coordinates of a glyph's rectangle in the picture as it is now.
    std::pair<glm::vec2, glm::vec2> uvOf(const Glyph& glyph) const;

    const Image& image() const { return image_; }
    std::uint64_t generation() const { return generation_; }

private:
    bool selectSize(int pixelSize);
    bool reserve(int width, int height, int& x, int& y);
    void grow();

    struct FreeTypeLibrary;
    std::unique_ptr<FreeTypeLibrary> library_;
    void* face_ = nullptr;  // FT_Face, kept opaque so users need no FreeType headers
    int selectedSize_ = 0;
    Image image_;
    std::uint64_t generation_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;  // the row being filled, packed from the bottom up
    bool fullReported_ = false;
    std::map<std::pair<char32_t, int>, Glyph> glyphs_;
    std::map<int, LineMetrics> lineMetrics_;
};

}  // namespace engine

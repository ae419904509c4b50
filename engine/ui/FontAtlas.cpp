/*
 * Turns code points into glyph records backed by a single picture. A request goes through the
 * cache, then selects the size on the shared FreeType face, renders the character, reserves room
 * and copies the coverage into alpha. Room is handed out on shelves, rows filled left to right and
 * stacked upwards; when neither the shelf nor a new one fits, the picture grows and the search
 * repeats. Glyph positions survive growth, but texture coordinates do not, so callers must watch
 * the generation.
 */
#include "engine/ui/FontAtlas.h"

#include "engine/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace engine {

namespace {
constexpr int initialSize = 256;
constexpr int largestSize = 4096;
constexpr int padding = 1;  // keeps neighbours from bleeding into a glyph when it is sampled

FT_Face faceOf(void* face) { return static_cast<FT_Face>(face); }
}  // namespace

struct FontAtlas::FreeTypeLibrary {
    FT_Library handle = nullptr;
    ~FreeTypeLibrary() {
        if (handle) FT_Done_FreeType(handle);
    }
};

FontAtlas::FontAtlas(const std::filesystem::path& fontFile) : library_(std::make_unique<FreeTypeLibrary>()) {
    // The blank picture is made before the font is opened, so image() has valid pixels even when
    // opening fails.
    image_.width = initialSize;
    image_.height = initialSize;
    image_.rgba.assign(static_cast<std::size_t>(initialSize * initialSize) * 4, 0);
    // Empty pixels are white with zero alpha, so filtering at a glyph's edge blends only the
    // coverage and adds no dark fringe.
    for (std::size_t i = 0; i < image_.rgba.size(); i += 4)
        image_.rgba[i] = image_.rgba[i + 1] = image_.rgba[i + 2] = 255;
    image_.version = 1;
    if (FT_Error error = FT_Init_FreeType(&library_->handle)) {
        log::error("cannot start FreeType (error " + std::to_string(error) + "); texts are not drawn");
        return;
    }
    FT_Face face = nullptr;
    if (FT_Error error = FT_New_Face(library_->handle, fontFile.string().c_str(), 0, &face)) {
        log::error("cannot open the font " + fontFile.string() + " (FreeType error " + std::to_string(error) +
                   "); texts are not drawn");
        return;
    }
    face_ = face;
}

FontAtlas::~FontAtlas() {
    // The face must go before its library: this body runs first, and library_ is destroyed with
    // the members afterwards.
    if (face_) FT_Done_Face(faceOf(face_));
}

bool FontAtlas::selectSize(int pixelSize) {
    // With no font open this is where requests end: glyph() then returns nullptr and lineMetrics()
    // returns zeros.
    if (!face_) return false;
    // The size is state of the one shared face, so each load or metrics read has to select it
    // first; repeating the current size costs nothing.
    if (selectedSize_ == pixelSize) return true;
    if (FT_Set_Pixel_Sizes(faceOf(face_), 0, static_cast<FT_UInt>(pixelSize))) return false;
    selectedSize_ = pixelSize;
    return true;
}

FontAtlas::LineMetrics FontAtlas::lineMetrics(int pixelSize) {
    if (auto it = lineMetrics_.find(pixelSize); it != lineMetrics_.end()) return it->second;
    if (!selectSize(pixelSize)) return {};
    // 64 units make one pixel, so an ascender of 1216 becomes 19.0. The values describe whichever
    // size was selected last.
    const FT_Size_Metrics& m = faceOf(face_)->size->metrics;  // 26.6 fixed point
    const LineMetrics metrics{static_cast<float>(m.ascender) / 64.0f, static_cast<float>(m.descender) / 64.0f,
                              static_cast<float>(m.height) / 64.0f};
    lineMetrics_.emplace(pixelSize, metrics);
    return metrics;
}

const FontAtlas::Glyph* FontAtlas::findGlyph(char32_t codePoint, int pixelSize) const {
    auto it = glyphs_.find({codePoint, pixelSize});
    return it == glyphs_.end() ? nullptr : &it->second;
}

// The returned pointer stays valid while further glyphs are added, because std::map does not move
// its entries. Failures are not stored, so a later call tries again.
const FontAtlas::Glyph* FontAtlas::glyph(char32_t codePoint, int pixelSize) {
    if (const Glyph* known = findGlyph(codePoint, pixelSize)) return known;
    if (!selectSize(pixelSize)) return nullptr;
    FT_Face face = faceOf(face_);
    // A code point the font lacks loads glyph 0, the font's own "missing" box.
    if (FT_Load_Char(face, codePoint, FT_LOAD_RENDER)) return nullptr;
    // This bitmap belongs to the face and is overwritten by the next load, so its pixels are
    // copied before returning.
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    Glyph g;
    g.width = static_cast<int>(bitmap.width);
    g.height = static_cast<int>(bitmap.rows);
    g.bearingX = face->glyph->bitmap_left;
    g.bearingY = face->glyph->bitmap_top;
    g.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    // Blank glyphs take no room and leave the version alone, but are still cached for their
    // advance.
    if (g.width > 0 && g.height > 0) {
        // This may replace image_.rgba and change its width, so pixel indices are computed only
        // afterwards.
        if (!reserve(g.width, g.height, g.x, g.y)) return nullptr;
        for (int row = 0; row < g.height; ++row) {  // FreeType's rows run top down, the picture's bottom up
            const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            // For y = 10 and height 5, source row 0 lands in picture row 14 and row 4 in row 10.
            const int targetRow = g.y + g.height - 1 - row;
            for (int column = 0; column < g.width; ++column)
                image_.rgba[(static_cast<std::size_t>(targetRow) * static_cast<std::size_t>(image_.width) +
                             static_cast<std::size_t>(g.x + column)) * 4 + 3] = source[column];
        }
        ++image_.version;
    }
    return &glyphs_.emplace(std::make_pair(codePoint, pixelSize), g).first->second;
}

std::pair<glm::vec2, glm::vec2> FontAtlas::uvOf(const Glyph& g) const {
    // A left edge at x = 64 is 0.25 in a picture 256 wide but 0.125 once the width is 512.
    const glm::vec2 size(static_cast<float>(image_.width), static_cast<float>(image_.height));
    return {glm::vec2(static_cast<float>(g.x), static_cast<float>(g.y)) / size,
            glm::vec2(static_cast<float>(g.x + g.width), static_cast<float>(g.y + g.height)) / size};
}

bool FontAtlas::reserve(int width, int height, int& x, int& y) {
    const int w = width + padding, h = height + padding;
    for (;;) {
        // With 250 of 256 pixels used, a glyph 10 wide needs 11 with its padding, so it starts a
        // new shelf.
        if (shelfX_ + w > image_.width) {  // the row is full: start a new one above it
            shelfY_ += shelfHeight_;
            shelfX_ = 0;
            shelfHeight_ = 0;
        }
        // The width is tested again because a glyph wider than the whole picture does not fit on
        // an empty shelf either.
        if (w <= image_.width && shelfY_ + h <= image_.height) break;
        if (image_.width >= largestSize && image_.height >= largestSize) {
            if (!fullReported_)
                log::error("the glyph picture is full at " + std::to_string(largestSize) + " pixels square; "
                           "further glyphs are not drawn");
            fullReported_ = true;
            return false;
        }
        grow();
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

// Doubles the height, or the width once the picture is twice as tall as wide. Rows keep their indices
// (bottom up), so placed glyphs stay where they are; only their texture coordinates change.
void FontAtlas::grow() {
    // The sizes run 256x256, 256x512, 512x512, 512x1024 and so on, so both sides reach the limit
    // of 4096 without passing it.
    const int newWidth = image_.height >= 2 * image_.width ? image_.width * 2 : image_.width;
    const int newHeight = newWidth == image_.width ? image_.height * 2 : image_.height;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight) * 4, 0);
    for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
    // Copied row by row, because a wider picture has a longer row stride.
    for (int row = 0; row < image_.height; ++row)
        std::copy_n(image_.rgba.begin() + static_cast<std::ptrdiff_t>(row) * image_.width * 4, image_.width * 4,
                    pixels.begin() + static_cast<std::ptrdiff_t>(row) * newWidth * 4);
    image_.rgba = std::move(pixels);
    image_.width = newWidth;
    image_.height = newHeight;
    ++image_.version;
    // Adding a glyph without growth leaves this alone, so texture coordinates taken earlier remain
    // correct.
    ++generation_;
}

}  // namespace engine

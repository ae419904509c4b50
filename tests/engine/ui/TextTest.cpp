// Texts: glyphs are rasterised into the atlas on demand, the layout grows with the text and follows the
// alignment, texts are drawn from the atlas, and the atlas grows without losing glyphs.

#include "UiTestSupport.h"
#include "support/EnumCaseName.h"

#include "engine/ui/FontAtlas.h"
#include "engine/ui/FontPath.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

#include <filesystem>
#include <fstream>

namespace engine {
// Found by argument lookup in the enumeration's namespace, so failure messages name the alignment.
static void PrintTo(TextAlignment alignment, std::ostream* out) { *out << testsupport::memberName(alignment); }
}  // namespace engine

namespace engine::testing {
namespace {

// Checks text from layout to pixels: a label is either laid out directly against a 400x100
// rectangle, or run through a frame and then looked for in the font atlas and the draw list. The
// fixture takes the atlas from the UI system, so the tests inspect the same glyphs that drawing
// uses. The atlas tests rest on glyph() rasterising on demand while findGlyph() only looks up. The
// closing tests need no fixture: they call the UTF-8 decoder, the font path choice and an atlas
// whose font is missing.
class Texts : public UiTest {
public:
    Text& label(const std::string& text, TextAlignment alignment = TextAlignment::UpperLeft) {
        auto* t = element("Label", {640, 360}, {400, 100}).addComponent<Text>();
        t->text = text;
        t->fontSize = 32;
        t->alignment = alignment;
        return *t;
    }
    // Throws because a function returning a reference cannot use ASSERT; the test then fails with
    // the captured log as its explanation.
    FontAtlas& atlas() {
        FontAtlas* font = ui.font();
        if (!font) throw std::runtime_error("no font: " + logged.dump());
        return *font;
    }
    // Adds a new label on every call; the labels pile up harmlessly, since layout measures only
    // its own text and no frame is drawn.
    float widthOf(const std::string& text) {
        return label(text).layout(atlas(), 1.0f, {-200, -50}, {200, 50}).width;
    }
};

TEST_F(Texts, TheAtlasHoldsTheGlyphsOfWhatIsShown) {
    label("Coins 123");
    frame();
    FontAtlas& font = atlas();
    const Image& picture = font.image();
    for (char32_t c : std::u32string(U"Coins123")) {
        const FontAtlas::Glyph* g = font.findGlyph(c, 32);
        ASSERT_NE(g, nullptr) << static_cast<int>(c);
        ASSERT_GT(g->width, 0);
        int inked = 0;
        // Counts texels with non-zero alpha: four bytes per texel, alpha at offset 3, rows
        // picture.width texels long.
        for (int y = g->y; y < g->y + g->height; ++y)
            for (int x = g->x; x < g->x + g->width; ++x)
                inked += picture.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                                       static_cast<std::size_t>(x)) * 4 + 3] > 0;
        EXPECT_GT(inked, 0) << "glyph " << static_cast<int>(c) << " has pixels";
    }
    ASSERT_NE(font.findGlyph(U' ', 32), nullptr);
    EXPECT_GT(font.findGlyph(U' ', 32)->advance, 0.0f);
    EXPECT_EQ(font.findGlyph(U'Z', 32), nullptr) << "only glyphs in use are rasterised";

    const auto& batches = ui.drawList().batches();
    // All glyphs share the atlas image and nothing else is drawn, so they merge into one batch.
    // The space in "Coins 123" adds no quad, which leaves 8 glyphs of 6 vertices, or 48.
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].image, &picture);
    EXPECT_EQ(batches[0].vertexCount, 8u * 6u) << "one quad per visible glyph";
}

TEST_F(Texts, TheLaidOutWidthGrowsWithTheText) {
    float previous = 0.0f;
    for (const char* text : {"C", "Co", "Coins", "Coins 1", "Coins 123"}) {
        const float width = widthOf(text);
        EXPECT_GT(width, previous) << text;
        previous = width;
    }
    // A line break starts a new line instead of adding width, so the shorter "123" must not change
    // the result.
    EXPECT_NEAR(widthOf("Coins\n123"), widthOf("Coins"), 1e-3f) << "the widest line";
}

class Alignments : public Texts, public ::testing::WithParamInterface<TextAlignment> {};

// Each alignment puts the ink of "Hi" against its side of a 400x100 rectangle centred on the pivot.
TEST_P(Alignments, PlaceTheBlockInsideTheRectangle) {
    const Text& text = label("Hi", GetParam());
    const TextLayout layout = text.layout(atlas(), 1.0f, {-200, -50}, {200, 50});
    ASSERT_FALSE(layout.quads.empty());
    // Inverted bounds, so the first quad replaces both; the check above keeps them from staying
    // that way.
    glm::vec2 low(1e9f), high(-1e9f);
    for (const GlyphQuad& q : layout.quads) {
        low = glm::min(low, q.min);
        high = glm::max(high, q.max);
    }
    // Relies on the enumerators running row by row from the upper left: value 5, MiddleRight,
    // gives column 2 and row 1.
    const int column = static_cast<int>(GetParam()) % 3, row = static_cast<int>(GetParam()) / 3;
    const float bearing = 4.0f;  // glyph bearings keep the ink a few units inside the advance box
    // With the tolerance of 4, left-aligned ink may start between -202 and -194, and right-aligned
    // ink may end between 194 and 202.
    const float expectedX[] = {-200.0f + bearing / 2, 0.0f, 200.0f - bearing / 2};
    const float measuredX[] = {low.x, (low.x + high.x) * 0.5f, high.x};
    EXPECT_NEAR(measuredX[column], expectedX[column], bearing);
    // Y points up, so the upper row is near +50: the ink's top must lie between 18 and 50, within
    // one font size of the edge.
    if (row == 0) {
        EXPECT_LT(high.y, 50.0f);
        EXPECT_GT(high.y, 50.0f - 32.0f);
    } else if (row == 1) {
        EXPECT_NEAR((low.y + high.y) * 0.5f, 0.0f, 8.0f);
    } else {
        EXPECT_GT(low.y, -50.0f);
        EXPECT_LT(low.y, -50.0f + 16.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Alignments,
                         ::testing::Values(TextAlignment::UpperLeft, TextAlignment::UpperCenter,
                                           TextAlignment::MiddleCenter, TextAlignment::MiddleRight,
                                           TextAlignment::LowerLeft, TextAlignment::LowerRight),
                         testsupport::EnumCaseName());

TEST_F(Texts, TheAtlasGrowsAndKeepsItsGlyphs) {
    FontAtlas& font = atlas();
    // The glyph and the pixels are copied, so the comparison below is against the state before
    // growth, not the live atlas.
    const FontAtlas::Glyph first = *font.glyph(U'A', 20);
    const std::vector<std::uint8_t> before = font.image().rgba;
    const int widthBefore = font.image().width;
    const std::uint64_t generation = font.generation();
    // Fills the atlas with whole alphabets until the generation changes. The size limit ends the
    // loop at 380 if it never does, and the assertion below then fails.
    for (int size = 40; font.generation() == generation && size < 400; size += 20)
        for (char32_t c = U'A'; c <= U'Z'; ++c) font.glyph(c, size);
    ASSERT_NE(font.generation(), generation) << "the atlas should have grown";
    const FontAtlas::Glyph after = *font.findGlyph(U'A', 20);
    EXPECT_EQ(after.x, first.x);
    EXPECT_EQ(after.y, first.y);
    // The glyph keeps its position but the row length may change, so each buffer is indexed with
    // its own width: texel (3, 2) is number 515 in a 256-wide image and 1027 in a 512-wide one.
    for (int y = first.y; y < first.y + first.height; ++y)
        for (int x = first.x; x < first.x + first.width; ++x)
            ASSERT_EQ(font.image().rgba[(static_cast<std::size_t>(y * font.image().width + x)) * 4 + 3],
                      before[(static_cast<std::size_t>(y * widthBefore + x)) * 4 + 3]);
}

TEST_F(Texts, ScaledCanvasesRasteriseAtTheSizeOnScreen) {
    // Twice the reference resolution in both directions, so the canvas scale is 2 and font size 32
    // becomes 64 on screen. It must be set before the frame that rasterises.
    world.input().screenSize = {2560, 1440};
    label("Go");
    frame();
    EXPECT_NE(atlas().findGlyph(U'G', 64), nullptr);
    EXPECT_EQ(atlas().findGlyph(U'G', 32), nullptr);
}

TEST(Utf8, DecodesAndMarksBrokenBytes) {
    EXPECT_EQ(decodeUtf8("Coins"), U"Coins");
    EXPECT_EQ(decodeUtf8("\xC3\xA9t\xC3\xA9"), U"\u00E9t\u00E9");
    EXPECT_EQ(decodeUtf8("\xE2\x82\xAC"), U"\u20AC");
    // The literal is split because a hex escape would otherwise swallow the "b" as another digit.
    EXPECT_EQ(decodeUtf8("a\xFF" "b"), U"a\uFFFDb");
    EXPECT_EQ(decodeUtf8("\xC3"), U"\uFFFD");
    // These two bytes would combine to 0x2F, a slash, in a longer form than needed; each byte is
    // replaced separately.
    EXPECT_EQ(decodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD") << "an overlong form is not a slash";
}

TEST(FontPath, PrefersTheContentCopy) {
    const auto dir = std::filesystem::temp_directory_path() / "brawler-ui-fontpath";
    // A copy left by an interrupted run would make the first expectation fail.
    std::filesystem::remove_all(dir);
    EXPECT_EQ(defaultFontPath(dir), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    std::filesystem::create_directories(dir / "fonts");
    // One byte is enough, because the choice depends on the file being there and not on its being
    // a usable font.
    std::ofstream(dir / "fonts" / "DejaVuSans.ttf") << "x";
    EXPECT_EQ(defaultFontPath(dir), dir / "fonts" / "DejaVuSans.ttf");
    std::filesystem::remove_all(dir);
}

TEST(FontAtlas, AFontThatCannotBeOpenedIsReported) {
    // Must exist before the atlas, whose constructor already tries to open the font.
    LogCapture logged;
    FontAtlas font("/nowhere/Missing.ttf");
    EXPECT_FALSE(font.isOpen());
    EXPECT_EQ(font.glyph(U'A', 20), nullptr);
    EXPECT_TRUE(logged.hasError({"/nowhere/Missing.ttf"}));
}

}  // namespace
}  // namespace engine::testing

// Texts keep their layout between frames: a label is laid out again only when something its glyphs depend on
// changes (string, size, alignment, rectangle, on-screen scale, atlas growth), never for a colour or a control's
// tint, and what is drawn is always what a fresh layout gives.

#include "UiTestSupport.h"

#include "engine/ui/ElementGeometry.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/FontPath.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <functional>

namespace engine::testing {
namespace {

// Compares two things after a change to a label: how often it was laid out, read from layoutCount,
// and whether the vertices drawn equal those of a layout made from scratch. The fixture holds two
// labels, so a test can tell a change that touches one from a change that touches both. Tests run
// frames to settle the layouts, apply a change, run another frame and then compare. Both sides use
// the same glyph atlas, whose growth makes earlier texture coordinates stale, so the expected
// vertices must be computed after the frame under test.
class TextRelayout : public UiTest {
public:
    // The order of creation is the draw order: countdown first, then title. freshlyLaidOut and the
    // case where a later text grows the atlas both depend on it. The button sits on the
    // countdown's object so that a case can change its tint.
    TextRelayout() {
        countdown = &label("Countdown", {640, 500}, "Go 1");
        title = &label("Title", {640, 200}, "Street");
        control = countdown->object().addComponent<Button>();
    }

    Text& label(const std::string& name, glm::vec2 center, const std::string& text) {
        auto* t = element(name, center, {400, 100}).addComponent<Text>();
        t->text = text;
        t->fontSize = 32;
        return *t;
    }
    FontAtlas& atlas() {
        FontAtlas* font = ui.font();
        // Throwing ends the test with the log in the message, where a null font would otherwise be
        // dereferenced.
        if (!font) throw std::runtime_error("no font: " + logged.dump());
        return *font;
    }
    // Grows the glyph picture, which moves the texture coordinates of every glyph already in it.
    void growAtlas() {
        const std::uint64_t generation = atlas().generation();
        // The generation is checked before each size, so the loop stops after the first size that
        // made the atlas grow. The limit of 400 makes an atlas that never grows fail the check
        // below instead of looping for ever.
        for (int size = 60; atlas().generation() == generation && size < 400; size += 20)
            for (char32_t c = U'A'; c <= U'Z'; ++c) atlas().glyph(c, size);
        ASSERT_NE(atlas().generation(), generation) << "the atlas should have grown";
    }

    // What the labels give when laid out afresh now, in draw order, as the user interface draws them.
    std::vector<Vertex2D> freshlyLaidOut() {
        std::vector<Vertex2D> out;
        for (const Text* t : {countdown, title}) {
            const ElementGeometry g = geometryOf(t->object());
            const glm::vec4 shade = t->drawColor();
            // These calls must not add to layoutCount, because a test reads the counts again after
            // using this helper.
            for (const GlyphQuad& q : t->layout(atlas(), g.pixelsPerUnit(), g.localMin, g.localMax).quads) {
                const Vertex2D a{q.min, q.uvMin, shade}, b{{q.max.x, q.min.y}, {q.uvMax.x, q.uvMin.y}, shade},
                    c{q.max, q.uvMax, shade}, d{{q.min.x, q.max.y}, {q.uvMin.x, q.uvMax.y}, shade};
                // Two triangles, a b c and a c d, in the order the user interface writes them,
                // since the lists are compared index by index. The glyph positions are local to
                // the element and are moved to the window last.
                for (Vertex2D v : {a, b, c, a, c, d}) {
                    v.position = g.toWindow(v.position);
                    out.push_back(v);
                }
            }
        }
        return out;
    }

    Text* countdown = nullptr;
    Text* title = nullptr;
    Button* control = nullptr;
};

// Passing both ends makes lists of different length unequal instead of reading past the shorter
// one. The comparison is exact, as a kept layout must repeat its vertices without any drift.
bool identical(const std::vector<Vertex2D>& a, const std::vector<Vertex2D>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Vertex2D& x, const Vertex2D& y) {
        return x.position == y.position && x.uv == y.uv && x.color == y.color;
    });
}

void expectSameVertices(const std::vector<Vertex2D>& drawn, const std::vector<Vertex2D>& expected) {
    // The sizes must match before the loop, which indexes both lists. A failed ASSERT leaves only
    // this helper, and the calling test goes on.
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].position, expected[i].position) << "vertex " << i;
        EXPECT_EQ(drawn[i].uv, expected[i].uv) << "vertex " << i;
        EXPECT_EQ(drawn[i].color, expected[i].color) << "vertex " << i;
    }
}

// Headless nothing draws the list, so it is not built at the draw point; a read still gives what is on screen.
TEST_F(TextRelayout, WithoutAnOverlayTheListIsBuiltOnlyWhenRead) {
    ui.setOverlay(nullptr);
    frame();
    frame();
    EXPECT_EQ(countdown->layoutCount(), 0u) << "no label is laid out while nothing draws";
    // A copy, so that the later read cannot alter what is compared at the end.
    const std::vector<Vertex2D> read = ui.drawList().vertices();
    EXPECT_EQ(countdown->layoutCount(), 1u);
    static_cast<void>(ui.drawList());
    EXPECT_EQ(countdown->layoutCount(), 1u) << "a second read in the same frame builds nothing again";
    expectSameVertices(read, freshlyLaidOut());
}

struct ChangeCase {
    std::string name;
    // Receives the fixture, so a case can reach the labels, the world and growAtlas.
    std::function<void(TextRelayout&)> change;
    int countdownLayouts;  // how many times each label is laid out again in the next frame
    int titleLayouts;
    // False only where nothing is changed, which shows that the comparison of drawn vertices can
    // also come out equal.
    bool drawnDifferently = true;
};

void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

class TextChanges : public TextRelayout, public ::testing::WithParamInterface<ChangeCase> {};

// The second frame at the start proves that an unchanged label keeps its layout. The vertices are
// copied before the change so they can be compared with those of the next frame, and the last
// frame shows that one change does not cause a new layout on every frame after it.
TEST_P(TextChanges, LayOutAgainOnlyWhatTheGlyphsDependOn) {
    frame();
    frame();
    ASSERT_EQ(countdown->layoutCount(), 1u) << "an unchanged label is laid out once";
    ASSERT_EQ(title->layoutCount(), 1u);
    const std::vector<Vertex2D> before = ui.drawList().vertices();

    GetParam().change(*this);
    frame();
    EXPECT_EQ(countdown->layoutCount(), 1u + GetParam().countdownLayouts);
    EXPECT_EQ(title->layoutCount(), 1u + GetParam().titleLayouts);
    expectSameVertices(ui.drawList().vertices(), freshlyLaidOut());
    EXPECT_EQ(!identical(ui.drawList().vertices(), before), GetParam().drawnDifferently)
        << "the change shows on screen, or nothing changed";

    frame();
    EXPECT_EQ(countdown->layoutCount(), 1u + GetParam().countdownLayouts) << "and then keeps the new layout";
}

// A colour or tint alters the vertices but not the layout, so it counts 0 and is still drawn
// differently. A window of 1920x1080 scales both labels by 1.5, and a grown atlas moves the
// texture coordinates of both, so these count 1 for each.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextChanges,
    ::testing::Values(
        ChangeCase{"Nothing", [](TextRelayout&) {}, 0, 0, false},
        ChangeCase{"Colour", [](TextRelayout& s) { s.countdown->color = {1, 0, 0, 0.5f}; }, 0, 0},
        ChangeCase{"ControlTint", [](TextRelayout& s) { s.control->interactable = false; }, 0, 0},
        ChangeCase{"String", [](TextRelayout& s) { s.countdown->text = "Go 2"; }, 1, 0},
        ChangeCase{"FontSize", [](TextRelayout& s) { s.countdown->fontSize = 28; }, 1, 0},
        ChangeCase{"Alignment", [](TextRelayout& s) { s.countdown->alignment = TextAlignment::MiddleRight; }, 1, 0},
        ChangeCase{"Rectangle",
                   [](TextRelayout& s) { s.countdown->object().getComponent<RectTransform>()->sizeDelta = {300, 80}; },
                   1, 0},
        ChangeCase{"ScreenScale", [](TextRelayout& s) { s.world.input().screenSize = {1920, 1080}; }, 1, 1},
        ChangeCase{"AtlasGrowth", [](TextRelayout& s) { s.growAtlas(); }, 1, 1},
        // The title's new glyphs grow the atlas after the countdown was drawn from it, in the same frame.
        ChangeCase{"LaterTextGrowsTheAtlas",
                   [](TextRelayout& s) {
                       // Eight letters at size 150 need more room than the atlas has left. The
                       // countdown must then be laid out again within the same frame, or it would
                       // be drawn with old texture coordinates, while the title still counts a
                       // single layout.
                       s.title->text = "ABCDEFGH";
                       s.title->fontSize = 150;
                   },
                   1, 1}),
    CaseName{});

TEST_F(TextRelayout, ANewStringDrawsItsNewGlyphs) {
    frame();
    // findGlyph only looks, without adding the glyph, so this proves that no label has used a 7
    // yet.
    ASSERT_EQ(atlas().findGlyph(U'7', 32), nullptr);
    const std::size_t verticesBefore = ui.drawList().vertices().size();
    countdown->text = "Go 77";
    frame();
    EXPECT_NE(atlas().findGlyph(U'7', 32), nullptr);
    // "Go 77" has one character more than "Go 1", and a quad is two triangles of three vertices.
    // The second 7 shares the glyph but still needs its own quad.
    EXPECT_EQ(ui.drawList().vertices().size(), verticesBefore + 6u) << "one more glyph quad";
}

// The first text is longer and has two lines, so quads, width or height left over from it would
// show up against the short text laid out into an empty result.
TEST(TextLayoutStorage, ALayoutWrittenOverAnotherIsTheFreshOne) {
    FontAtlas font(defaultFontPath({}));
    ASSERT_TRUE(font.isOpen());
    TextLayout reused;
    layoutText(font, "A much longer line\nand another", 24, 1, TextAlignment::UpperLeft, {-200, -50}, {200, 50},
               reused);
    layoutText(font, "Go", 24, 1, TextAlignment::LowerRight, {-100, -20}, {100, 20}, reused);
    const TextLayout fresh = layoutText(font, "Go", 24, 1, TextAlignment::LowerRight, {-100, -20}, {100, 20});
    ASSERT_EQ(reused.quads.size(), fresh.quads.size());
    for (std::size_t i = 0; i < fresh.quads.size(); ++i) {
        EXPECT_EQ(reused.quads[i].min, fresh.quads[i].min);
        EXPECT_EQ(reused.quads[i].uvMax, fresh.quads[i].uvMax);
    }
    EXPECT_EQ(reused.width, fresh.width);
    EXPECT_EQ(reused.height, fresh.height);
    EXPECT_EQ(reused.pixelSize, fresh.pixelSize);
}

}  // namespace
}  // namespace engine::testing

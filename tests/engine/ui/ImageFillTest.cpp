// Filled images: the triangles cover the filled fraction of the rectangle, on the side the origin says, with
// texture coordinates that cut the sprite rather than squeeze it.

#include "UiTestSupport.h"

#include "engine/ui/FillMesh.h"

#include <cmath>

namespace engine::testing {
namespace {

// Measures the triangles of a filled image in three ways: their signed area, their bounding box
// and the match between texture coordinates and positions. Area alone would miss a fill on the
// wrong side, and the box alone would miss a wrong shape inside it. The sum is signed, so a
// triangle wound clockwise lowers it and shows up as a mismatch. The table calls the mesh function
// directly, and the last test sends a fill through a real image and the draw list.
float areaOf(const std::vector<Vertex2D>& triangles) {
    float area = 0.0f;
    // Adding to i, instead of subtracting from the size, keeps an empty list from wrapping around
    // below zero.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec2 a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
        area += ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;  // signed: counter-clockwise > 0
    }
    return area;
}

struct Bounds {
    glm::vec2 min, max;
};

// Needs at least one vertex: at(0) throws on an empty list. Starting from the first vertex keeps
// the origin out of the box when the shape lies elsewhere.
Bounds boundsOf(const std::vector<Vertex2D>& vertices) {
    Bounds b{vertices.at(0).position, vertices.at(0).position};
    for (const Vertex2D& v : vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

struct FillCase {
    const char* name;
    FillSettings fill;
    float area;      // fraction of the rectangle
    Bounds covered;  // in the unit square
};

void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

class Fills : public ::testing::TestWithParam<FillCase> {};

TEST_P(Fills, CoverTheFilledPartOnly) {
    const FillCase& c = GetParam();
    std::vector<Vertex2D> out;
    appendFilledRectangle(out, {0, 0}, {200, 100}, glm::vec4(1.0f), c.fill);  // not square: fills follow the rectangle
    ASSERT_EQ(out.size() % 3, 0u);
    const glm::vec2 scale{200, 100};
    // The fraction is scaled to pixels: a quarter of 200 by 100 is 5000.
    EXPECT_NEAR(areaOf(out), c.area * 200 * 100, 1e-1f);
    const Bounds b = boundsOf(out);
    EXPECT_NEAR(b.min.x, c.covered.min.x * scale.x, 1e-3f);
    EXPECT_NEAR(b.min.y, c.covered.min.y * scale.y, 1e-3f);
    EXPECT_NEAR(b.max.x, c.covered.max.x * scale.x, 1e-3f);
    EXPECT_NEAR(b.max.y, c.covered.max.y * scale.y, 1e-3f);
    // The rectangle starts at the origin, so a vertex at (100, 50) must carry (0.5, 0.5).
    // Coordinates stretched over the filled part alone would break this.
    for (const Vertex2D& v : out) EXPECT_NEAR(glm::distance(v.uv * scale, v.position), 0.0f, 1e-3f);
}

using enum FillMethod;
// The settings are method, origin, amount and clockwise. Horizontal counts its origin from the
// left (0) to the right (1), vertical from the bottom (0) to the top (1), and radial as bottom 0,
// right 1, top 2, left 3. Example: an eighth clockwise from the right sweeps 45 degrees down to
// the lower right corner, giving the triangle (0.5, 0.5), (1, 0.5), (1, 0) with area 0.125.
INSTANTIATE_TEST_SUITE_P(
    Cases, Fills,
    ::testing::Values(
        FillCase{"HorizontalHalfFromTheLeft", {Horizontal, 0, 0.5f, true}, 0.5f, {{0, 0}, {0.5f, 1}}},
        FillCase{"HorizontalHalfFromTheRight", {Horizontal, 1, 0.5f, true}, 0.5f, {{0.5f, 0}, {1, 1}}},
        FillCase{"VerticalQuarterFromTheBottom", {Vertical, 0, 0.25f, true}, 0.25f, {{0, 0}, {1, 0.25f}}},
        FillCase{"VerticalQuarterFromTheTop", {Vertical, 1, 0.25f, true}, 0.25f, {{0, 0.75f}, {1, 1}}},
        FillCase{"RadialQuarterClockwiseFromTheBottom", {Radial360, 0, 0.25f, true}, 0.25f, {{0, 0}, {0.5f, 0.5f}}},
        FillCase{"RadialQuarterAnticlockwiseFromTheBottom", {Radial360, 0, 0.25f, false}, 0.25f,
                 {{0.5f, 0}, {1, 0.5f}}},
        FillCase{"RadialHalfClockwiseFromTheTop", {Radial360, 2, 0.5f, true}, 0.5f, {{0.5f, 0}, {1, 1}}},
        FillCase{"RadialEighthClockwiseFromTheRight", {Radial360, 1, 0.125f, true}, 0.125f, {{0.5f, 0}, {1, 0.5f}}},
        FillCase{"RadialThreeQuartersFromTheLeft", {Radial360, 3, 0.75f, true}, 0.75f, {{0, 0}, {1, 1}}},
        // Sweeps past all four corners; the 36-degree wedge before the start ray stays empty: 1 - tan(36°) / 8.
        FillCase{"RadialNineTenthsFromTheBottom", {Radial360, 0, 0.9f, true}, 0.9091822f, {{0, 0}, {1, 1}}},
        FillCase{"Full", {Radial360, 0, 1.0f, true}, 1.0f, {{0, 0}, {1, 1}}}),
    CaseName{});

// An empty fill must add no vertices at all, not triangles of zero area.
TEST(Fills, NothingAtZero) {
    for (FillMethod method : {Horizontal, Vertical, Radial360}) {
        std::vector<Vertex2D> out;
        appendFilledRectangle(out, {0, 0}, {10, 10}, glm::vec4(1.0f), {method, 0, 0.0f, true});
        EXPECT_TRUE(out.empty());
    }
}

using FilledImages = UiTest;

// The image covers 590 to 690 by 310 to 410. Origin and direction keep their defaults, from the
// bottom and clockwise, so a quarter fills the lower left part, 50 by 50 pixels.
TEST_F(FilledImages, DrawTheirFillInWindowPixels) {
    auto* image = panel("Cooldown", {640, 360}, {100, 100}).getComponent<UiImage>();
    image->imageType = ImageType::Filled;
    image->fillMethod = Radial360;
    image->fillAmount = 0.25f;
    image->color = {1, 0, 0, 1};
    frame();
    const auto& vertices = ui.drawList().vertices();
    EXPECT_NEAR(areaOf(vertices), 2500.0f, 1e-1f);
    const Bounds b = boundsOf(vertices);
    EXPECT_NEAR(glm::distance(b.min, glm::vec2(590, 310)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(b.max, glm::vec2(640, 360)), 0.0f, 1e-3f);
    EXPECT_EQ(vertices.front().color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(ui.drawList().batches().at(0).image, nullptr) << "plain colour";
}

}  // namespace
}  // namespace engine::testing

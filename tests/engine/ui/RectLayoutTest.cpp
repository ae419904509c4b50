// Where elements land in the window: anchors, pivots, sizes and positions through parents, the canvas's
// scaling to the window, and the element's own rotation and scale.

#include "UiTestSupport.h"

#include <glm/gtc/quaternion.hpp>

namespace engine::testing {
namespace {

// Builds chains of nested rectangles under a canvas and compares the window rectangle of the
// innermost one with edges worked out by hand. A case supplies the window size, the canvas scaling
// and the chain; the parameterised test turns these into scene objects, then reads the result
// without running a frame, so the layout has to follow the current settings at the moment it is
// read. The remaining tests build their own elements to cover turning and scaling, the way back
// from window pixels to local units, and parents that have no rectangle.
struct RectPlacement {
    // Cases name only the fields they change. With nothing named, the element is 100 by 100 and
    // centred on its parent.
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, position{0.0f}, size{100.0f};
};

// Pinned by its bottom-left corner to the parent's bottom-left corner.
constexpr RectPlacement corner(glm::vec2 position, glm::vec2 size) {
    // With both anchors on one point the parent adds nothing to the size, so position is the
    // element's bottom-left corner and size its full extent, both in canvas units.
    return {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = position, .size = size};
}

struct LayoutCase {
    const char* name;
    glm::vec2 screen;
    CanvasScaleMode mode;
    float match;  // matchWidthOrHeight, or the scale factor with ConstantPixelSize
    std::vector<RectPlacement> chain;  // from the canvas's child down to the element measured
    glm::vec2 expectedMin, expectedMax;
};

// googletest calls this to print the parameter, so a failure shows the case name and not the raw
// bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class RectLayout : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayout, PutsTheElementWhereTheAnchorsAndPivotSay) {
    const LayoutCase& c = GetParam();
    world.input().screenSize = c.screen;
    auto* settings = canvas->getComponent<Canvas>();
    settings->scaleMode = c.mode;
    // The case's one number goes into both fields, as the scale mode decides which of them counts.
    settings->matchWidthOrHeight = c.match;
    settings->scaleFactor = c.match;
    SceneObject* parent = canvas;
    for (const RectPlacement& p : c.chain) {
        // Reusing parent nests each new element in the one before, so after the loop it points to
        // the innermost element, the one to measure. A chain must not be empty, or the canvas
        // itself would be measured.
        parent = &world.createObject("E", parent);
        auto* rect = parent->addComponent<RectTransform>();
        rect->anchorMin = p.anchorMin;
        rect->anchorMax = p.anchorMax;
        rect->pivot = p.pivot;
        rect->anchoredPosition = p.position;
        rect->sizeDelta = p.size;
    }
    const WindowRect r = parent->getComponent<RectTransform>()->windowRect();
    EXPECT_NEAR(r.min.x, c.expectedMin.x, 1e-3f);
    EXPECT_NEAR(r.min.y, c.expectedMin.y, 1e-3f);
    EXPECT_NEAR(r.max.x, c.expectedMax.x, 1e-3f);
    EXPECT_NEAR(r.max.y, c.expectedMax.y, 1e-3f);
}

constexpr glm::vec2 hd{1280.0f, 720.0f};
constexpr auto scaled = CanvasScaleMode::ScaleWithScreenSize;
constexpr auto constant = CanvasScaleMode::ConstantPixelSize;
// This is const and not constexpr because std::sqrt is not portably usable in a constant
// expression.
const float root2 = std::sqrt(2.0f);

using ElementPlacement = UiTest;

// Margins: a sizeDelta of -20, -40 is added to the 1280x720 anchor span, leaving 1260x680 centred,
// so 10..1270 by 20..700. Halfway match: the window is 2 times the reference width and 1 times its
// height, and the scale is the geometric mean, root 2, not the average 1.5. Scaled parent: the
// child covers 110..490 by 110..290 units, doubled to 220..980 by 220..580 pixels.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayout,
    ::testing::Values(
        LayoutCase{"CentredAtTheReferenceSize", hd, scaled, 0.0f, {{.size = {200, 100}}}, {540, 310}, {740, 410}},
        LayoutCase{"PinnedBottomLeftByItsCorner", hd, scaled, 0.0f,
                   {corner({10, 20}, {100, 50})},
                   {10, 20}, {110, 70}},
        LayoutCase{"PinnedTopRightByItsCorner", hd, scaled, 0.0f,
                   {{.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .position = {-10, -10}}},
                   {1170, 610}, {1270, 710}},
        LayoutCase{"StretchedWithMargins", hd, scaled, 0.0f,
                   {{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-20, -40}}}, {10, 20}, {1270, 700}},
        LayoutCase{"StretchedAndMovedByItsPivot", hd, scaled, 0.0f,
                   {{.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .position = {0, 5},
                     .size = {0, 30}}},
                   {0, 5}, {1280, 35}},
        LayoutCase{"DoubleWindowDoublesEverything", {2560, 1440}, scaled, 0.0f, {{.size = {200, 100}}}, {1080, 620},
                   {1480, 820}},
        LayoutCase{"MatchingTheHeight", {1280, 1440}, scaled, 1.0f, {{.size = {100, 100}}}, {540, 620}, {740, 820}},
        LayoutCase{"MatchingWidthAndHeightHalfway", {2560, 720}, scaled, 0.5f,
                   {corner({0, 0}, {100, 100})}, {0, 0},
                   {100 * root2, 100 * root2}},
        LayoutCase{"ConstantPixelSize", {1920, 1080}, constant, 1.5f,
                   {corner({10, 10}, {100, 100})}, {15, 15},
                   {165, 165}},
        LayoutCase{"ChildHangingFromItsParentsTopEdge", hd, scaled, 0.0f,
                   {corner({100, 100}, {400, 200}),
                    {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1}, .size = {50, 20}}},
                   {275, 280}, {325, 300}},
        LayoutCase{"ChildStretchedInsideAScaledParent", {2560, 1440}, scaled, 0.0f,
                   {corner({100, 100}, {400, 200}),
                    {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-20, -20}}},
                   {220, 220}, {980, 580}}),
    CaseName{});

// A quarter turn makes the 200x100 wheel 100 wide and 200 high about 640, 360, hence 590 on the
// left and 460 at the top. Scaled by 2 and 0.5 it is 400x50, hence 440..840 and a top of 385.
TEST_F(ElementPlacement, AnElementTurnsAndScalesAboutItsPivotWithItsChildren) {
    SceneObject& wheel = element("Wheel", {640, 360}, {200, 100});
    wheel.transform().setLocalEulerAngles({0, 0, 90});
    SceneObject& tip = element("Tip", {200, 50}, {10, 10}, &wheel);  // at the wheel's right edge, unturned
    const WindowRect turned = wheel.getComponent<RectTransform>()->windowRect();
    EXPECT_NEAR(turned.min.x, 590, 1e-3f);
    EXPECT_NEAR(turned.max.y, 460, 1e-3f);
    const glm::vec2 tipCentre = tip.getComponent<RectTransform>()->geometry().windowCenter();
    EXPECT_NEAR(tipCentre.x, 640, 1e-3f);  // the right edge turned a quarter counter-clockwise is the top
    EXPECT_NEAR(tipCentre.y, 460, 1e-3f);

    wheel.transform().setLocalEulerAngles({0, 0, 0});
    wheel.transform().localScale = {2, 0.5f, 1};
    const WindowRect stretched = wheel.getComponent<RectTransform>()->windowRect();
    EXPECT_NEAR(stretched.min.x, 440, 1e-3f);
    EXPECT_NEAR(stretched.max.x, 840, 1e-3f);
    EXPECT_NEAR(stretched.max.y, 385, 1e-3f);
}

TEST_F(ElementPlacement, WindowPointsComeBackInTheElementsOwnUnits) {
    world.input().screenSize = {2560, 1440};
    SceneObject& pad = element("Pad", {200, 200}, {100, 100});
    // The pad's centre is at 400, 400 pixels, so the point is 20 right and 20 below it; halved by
    // the scale, that is 10, -10.
    const auto local = pad.getComponent<RectTransform>()->windowToLocal({420, 380});
    ASSERT_TRUE(local.has_value());
    EXPECT_NEAR(local->x, 10, 1e-3f);  // 20 pixels right of the centre at scale 2
    EXPECT_NEAR(local->y, -10, 1e-3f);

    // A zero scale flattens the pad to a line, so there is no way back from a pixel to one local
    // point and the result must be empty.
    pad.transform().localScale = {0, 1, 1};
    EXPECT_FALSE(pad.getComponent<RectTransform>()->windowToLocal({420, 380}).has_value());
}

TEST_F(ElementPlacement, AnObjectWithoutARectangleSharesItsParents) {
    SceneObject& box = element("Box", {300, 300}, {80, 40});
    SceneObject& group = world.createObject("Group", &box);
    SceneObject& inner = world.createObject("Inner", &group);
    auto* rect = inner.addComponent<RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    // Inner is stretched over its parent's area with no margin, so it must equal Box: 300 plus or
    // minus 40 across and 300 plus or minus 20 up. Group has to pass that area through.
    const WindowRect r = rect->windowRect();
    EXPECT_EQ(r.min, glm::vec2(260, 280));
    EXPECT_EQ(r.max, glm::vec2(340, 320));
}

}  // namespace
}  // namespace engine::testing

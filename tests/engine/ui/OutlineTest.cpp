// Outlines: the graphic is drawn again four times at ±distance in the effect colour, before (behind) the
// graphic itself.

#include "UiTestSupport.h"

#include "engine/ui/Outline.h"

namespace engine::testing {
namespace {

using Outlines = UiTest;

// Reads the draw list after a frame and checks the order, position and colour of its vertices. A
// plain element takes six vertices, so the element drawn as number n, counted from 0, starts at
// index 6 * n, and later ones lie on top. The tests cover the copies an outline adds, the order of
// elements across canvases, and the handing of triangles to an overlay shared with others.
TEST_F(Outlines, DrawCopiesAtTheOffsetsBehindTheGraphic) {
    SceneObject& badge = panel("Badge", {640, 360}, {100, 50});
    badge.getComponent<UiImage>()->color = {1, 1, 1, 0.5f};
    auto* outline = badge.addComponent<Outline>();
    outline->effectColor = {0, 0, 1, 1};
    outline->effectDistance = {3, -2};
    frame();

    const auto& v = ui.drawList().vertices();
    ASSERT_EQ(v.size(), 5u * 6u);
    const glm::vec2 graphicCorner = v[4 * 6].position;  // the graphic comes last
    EXPECT_EQ(graphicCorner, glm::vec2(590, 335));
    EXPECT_EQ(v[4 * 6].color, glm::vec4(1, 1, 1, 0.5f));
    // The order is part of the expectation, since copies are compared by index: the given distance
    // first, then y flipped, x flipped and both flipped.
    const glm::vec2 offsets[] = {{3, -2}, {3, 2}, {-3, -2}, {-3, 2}};
    for (int copy = 0; copy < 4; ++copy) {
        for (int k = 0; k < 6; ++k) {
            const Vertex2D& shifted = v[static_cast<std::size_t>(copy * 6 + k)];
            EXPECT_EQ(shifted.position, v[static_cast<std::size_t>(4 * 6 + k)].position + offsets[copy]);
            EXPECT_EQ(shifted.color, glm::vec4(0, 0, 1, 0.5f)) << "the copies take the graphic's transparency";
        }
    }

    // Disabling the component leaves the graphic's own six vertices.
    outline->setEnabled(false);
    frame();
    EXPECT_EQ(ui.drawList().vertices().size(), 6u);
}

// Overlay is created before the other panels, yet its sortOrder of 1 draws it last. Within a
// canvas a parent comes before its child, so Back precedes Front. The inactive panel adds nothing,
// leaving three elements and 18 vertices.
TEST_F(Outlines, ElementsDrawInHierarchyOrderAcrossCanvases) {
    SceneObject& overlay = world.createObject("Overlay");
    overlay.addComponent<Canvas>()->sortOrder = 1;
    panel("Top", {100, 100}, {10, 10}, &overlay).getComponent<UiImage>()->color = {0, 0, 1, 1};
    SceneObject& back = panel("Back", {100, 100}, {10, 10});
    back.getComponent<UiImage>()->color = {1, 0, 0, 1};
    panel("Front", {5, 5}, {10, 10}, &back).getComponent<UiImage>()->color = {0, 1, 0, 1};
    panel("Hidden", {100, 100}, {10, 10}).setActive(false);
    frame();
    const auto& v = ui.drawList().vertices();
    ASSERT_EQ(v.size(), 18u);
    EXPECT_EQ(v[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(v[6].color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(v[12].color, glm::vec4(0, 0, 1, 1));
}

TEST_F(Outlines, EachFramesTrianglesAreAppendedToTheOverlay) {
    DrawList2D overlay;
    overlay.addQuad({{0, 0}, {1, 1}});  // something another module put there first
    ui.setOverlay(&overlay);
    panel("Badge", {640, 360}, {100, 50});
    frame();
    ASSERT_EQ(overlay.vertices().size(), 12u);
    // Index 6 is the first vertex after the foreign quad, which shows that the frame appended
    // without replacing it.
    EXPECT_EQ(overlay.vertices()[6].position, glm::vec2(590, 335));
    // Once detached, another frame must leave the list at 12 vertices, neither adding to it nor
    // clearing it.
    ui.setOverlay(nullptr);
    frame();
    EXPECT_EQ(overlay.vertices().size(), 12u);
}

}  // namespace
}  // namespace engine::testing

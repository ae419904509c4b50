// Stacked panels' dimming drawn once: the folded overlay blends to the same colours as the list drawn as it
// came (checked by blending both on the CPU at points under every part), with one full-screen quad in place of
// several; lists it cannot fold exactly come back untouched.

#include "engine/render/StackedDimming.h"

#include <gtest/gtest.h>

#include <map>

namespace engine {
namespace {

const glm::vec2 Screen{400, 300};
const Image Picture{1, 1, {}, 1};  // stands for a picture whose every texel is PictureTexel
const glm::vec3 PictureTexel{0.5f, 0.9f, 0.2f};
const glm::vec3 Scene{0.8f, 0.6f, 0.4f};  // what the 3D scene left on screen

bool inside(glm::vec2 p, const Vertex2D& a, const Vertex2D& b, const Vertex2D& c) {
    auto side = [](glm::vec2 p0, glm::vec2 p1, glm::vec2 p2) {
        return (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
    };
    const float d1 = side(a.position, b.position, p), d2 = side(b.position, c.position, p),
                d3 = side(c.position, a.position, p);
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

// The colour at `p` after blending every triangle over it in order, as the renderer's blend state does.
glm::vec3 blended(const DrawList2D& list, glm::vec2 p) {
    glm::vec3 colour = Scene;
    for (const DrawBatch2D& batch : list.batches())
        for (std::uint32_t i = batch.firstVertex; i < batch.firstVertex + batch.vertexCount; i += 3) {
            const Vertex2D* v = &list.vertices()[i];
            if (!inside(p, v[0], v[1], v[2])) continue;
            const glm::vec3 source = glm::vec3(v[0].color) * (batch.image ? PictureTexel : glm::vec3(1.0f));
            colour = source * v[0].color.a + colour * (1.0f - v[0].color.a);
        }
    return colour;
}

void addDimming(DrawList2D& list, float alpha) { list.addQuad({{0, 0}, Screen, {0, 0, 0, alpha}}); }

// The HUD, a panel, a second panel over it with a picture on it, a third dimming on top and a frame.
DrawList2D stackedPanels() {
    DrawList2D list;
    list.addQuad({{10, 10}, {60, 40}, {1, 0, 0, 1}});  // a HUD button
    addDimming(list, 0.6f);
    list.addQuad({{100, 100}, {300, 200}, {0.12f, 0.13f, 0.18f, 0.95f}});  // the first panel's frame
    addDimming(list, 0.6f);
    list.addQuad({{150, 120}, {250, 180}, {1, 1, 1, 0.9f}, &Picture});  // the second panel's picture
    list.addQuad({{50, 50}, {80, 80}, {0, 0, 1, 0.5f}});
    addDimming(list, 0.3f);
    list.addQuad({{20, 250}, {380, 290}, {1, 0.85f, 0.2f, 1}});  // the top panel's title
    return list;
}

TEST(StackedDimming, DrawsTheDimmingOnceAndEveryPointBlendsAsBefore) {
    const DrawList2D list = stackedPanels();
    StackedDimming dimming;
    const DrawList2D& folded = dimming.drawnOnce(list, Screen);
    EXPECT_EQ(folded.vertices().size(), list.vertices().size() - 12) << "two of the three dimming quads are gone";
    // Under the button, the frame, the picture, the blue quad, the title and nothing; none on a quad's diagonal,
    // where the blending above would count both of its triangles.
    for (const glm::vec2 p : {glm::vec2(30, 20), glm::vec2(130, 105), glm::vec2(190, 160), glm::vec2(60, 70),
                              glm::vec2(200, 280), glm::vec2(390, 5)}) {
        const glm::vec3 expected = blended(list, p), actual = blended(folded, p);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(actual[c], expected[c], 1e-5f) << "at (" << p.x << ", " << p.y << ") channel " << c;
    }
}

TEST(StackedDimming, LeavesListsAloneThatItCannotFoldExactly) {
    struct Case {
        const char* name;
        DrawList2D list;
    };
    Case cases[4] = {{"one dimming", {}}, {"a coloured veil", {}}, {"a dimming short of the screen", {}},
                     {"a dimming with a picture", {}}};
    addDimming(cases[0].list, 0.6f);
    cases[0].list.addQuad({{0, 0}, {10, 10}, {1, 1, 1, 1}});
    for (int i = 1; i < 4; ++i) addDimming(cases[i].list, 0.6f);
    cases[1].list.addQuad({{0, 0}, Screen, {0.2f, 0, 0, 0.5f}});
    cases[2].list.addQuad({{0, 0}, Screen - glm::vec2(1, 0), {0, 0, 0, 0.5f}});
    cases[3].list.addQuad({{0, 0}, Screen, {0, 0, 0, 0.5f}, &Picture});
    StackedDimming dimming;
    for (const Case& c : cases) EXPECT_EQ(&dimming.drawnOnce(c.list, Screen), &c.list) << c.name;
}

}  // namespace
}  // namespace engine

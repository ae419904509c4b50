// The level of detail for a round mesh's size on screen: the coarsest cut whose outline stays within half a
// pixel of the true circle; big curves keep the full mesh, however far its outline strays. The full mesh's
// corners lie on the circle, so its outline strays inwards only; a coarser cut's corners lie outside it (see
// MeshBuilderTest), so that its outline strays as far out at the corners as in at the edges' middles.

#include "engine/render/MeshBuilder.h"
#include "engine/render/RoundDetail.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// How far the outline of a cut strays from a circle of this radius, on either side: its corners lie at reach
// times the radius, the middles of its edges cos(pi / n) times that.
float strayPixels(float radiusPixels, int level) {
    const float corner = radiusPixels * MeshBuilder::reachOf(level);
    const float middle = corner * std::cos(glm::pi<float>() / static_cast<float>(MeshBuilder::Cuts[level].segments));
    return std::max(corner - radiusPixels, radiusPixels - middle);
}

TEST(RoundDetail, ChoosesTheCoarsestCutWhoseOutlineStaysWithinHalfAPixel) {
    const struct {
        float radiusPixels;
        int segments;  // of the cut expected
    } cases[] = {{0.5f, 4},  {2.9f, 4},   {3.0f, 5},   {4.0f, 5},   {6.0f, 6},   {9.0f, 7},  {12.0f, 8},
                 {15.0f, 9}, {19.0f, 10}, {25.0f, 12}, {35.0f, 14}, {40.0f, 16}, {300.0f, 16}};
    for (const auto& c : cases) {
        const int level = roundDetailFor(c.radiusPixels);
        ASSERT_GE(level, 0);
        ASSERT_LT(level, MeshBuilder::DetailLevels);
        EXPECT_EQ(MeshBuilder::Cuts[level].segments, c.segments) << c.radiusPixels << " px";
        if (level > 0) {
            EXPECT_LE(strayPixels(c.radiusPixels, level), MostPixelsAstray) << c.radiusPixels << " px";
        }
        if (level + 1 < MeshBuilder::DetailLevels) {
            EXPECT_GT(strayPixels(c.radiusPixels, level + 1), MostPixelsAstray) << "a coarser cut would show";
        }
    }
}

// The choice walks the table from its coarsest end, which only works while every level is coarser than the one
// before; and the bands must not be coarser in angle than the slices, or they, not the slices, would set the
// outline the choice is made for.
TEST(RoundDetail, EveryLevelIsCoarserThanTheLastAndItsBandsFollowItsSlices) {
    for (int level = 0; level < MeshBuilder::DetailLevels; ++level) {
        const MeshBuilder::Cut cut = MeshBuilder::Cuts[level];
        if (level > 0) {
            EXPECT_LT(cut.segments, MeshBuilder::Cuts[level - 1].segments) << "level " << level;
        }
        EXPECT_GE(2 * cut.sphereRings, cut.segments) << "level " << level << ": a sphere band spans 180 / rings degrees";
        EXPECT_GE(4 * cut.capRings, cut.segments) << "level " << level << ": a cap band spans 90 / rings degrees";
    }
}

}  // namespace
}  // namespace engine

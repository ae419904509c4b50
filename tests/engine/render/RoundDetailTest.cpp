// The level of detail for a round mesh's size on screen: the coarsest cut whose outline stays within a third of
// a pixel of the true circle; big curves keep the full mesh, however far its outline strays.

#include "engine/render/MeshBuilder.h"
#include "engine/render/RoundDetail.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace engine {
namespace {

float strayPixels(float radiusPixels, int level) {
    return radiusPixels * (1.0f - std::cos(glm::pi<float>() / static_cast<float>(MeshBuilder::Cuts[level].segments)));
}

TEST(RoundDetail, ChoosesTheCoarsestCutWhoseOutlineStaysWithinAThirdOfAPixel) {
    const struct {
        float radiusPixels;
        int level;
    } cases[] = {{0.5f, 3}, {1.1f, 3}, {1.2f, 2}, {4.0f, 2}, {5.0f, 1}, {9.5f, 1}, {10.0f, 0}, {300.0f, 0}};
    for (const auto& c : cases) {
        const int level = roundDetailFor(c.radiusPixels);
        EXPECT_EQ(level, c.level) << c.radiusPixels << " px";
        if (level > 0) {
            EXPECT_LE(strayPixels(c.radiusPixels, level), 1.0f / 3.0f) << c.radiusPixels << " px";
        }
        if (level + 1 < MeshBuilder::DetailLevels) {
            EXPECT_GT(strayPixels(c.radiusPixels, level + 1), 1.0f / 3.0f) << "a coarser cut would show";
        }
    }
}

}  // namespace
}  // namespace engine

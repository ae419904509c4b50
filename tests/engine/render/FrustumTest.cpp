// Culling by bounding spheres: a sphere is left out only when it lies wholly outside the camera's view; one
// reaching in across any side, or holding the eye, is kept. Placed spheres follow the model's move and its
// largest stretch.

#include "engine/render/Frustum.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

struct SphereCase {
    const char* name;
    glm::vec3 centre;
    float radius;
    bool seen;
};

void PrintTo(const SphereCase& c, std::ostream* out) { *out << c.name; }

// An eye at the origin looking down -z, 90 degrees wide and high, from 1 to 100 m.
const Frustum view(glm::perspective(glm::half_pi<float>(), 1.0f, 1.0f, 100.0f) *
                   glm::lookAt(glm::vec3(0.0f), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0)));

const SphereCase sphereCases[] = {
    {"inFront", {0, 0, -10}, 0.5f, true},
    {"behindTheEye", {0, 0, 10}, 0.5f, false},
    {"holdingTheEye", {0, 0, 2}, 3.0f, true},
    {"farLeft", {-20, 0, -10}, 0.5f, false},
    {"reachingInFromTheLeft", {-10.5f, 0, -10}, 1.0f, true},  // the side plane is x = -10 at this depth
    {"justOutsideTheLeft", {-11.5f, 0, -10}, 1.0f, false},    // 1.06 m from the slanted plane
    {"above", {0, 30, -10}, 1.0f, false},
    {"belowTheNearPlaneOnlyBySize", {0, 0, -0.5f}, 0.6f, true},
    {"beyondTheFarPlane", {0, 0, -102}, 1.0f, false},
    {"reachingBackFromBeyond", {0, 0, -100.5f}, 1.0f, true},
};

class Culling : public ::testing::TestWithParam<SphereCase> {};

TEST_P(Culling, LeavesOutOnlySpheresWhollyOutsideTheView) {
    const SphereCase& c = GetParam();
    EXPECT_EQ(view.maySee(c.centre, c.radius), c.seen);
}

INSTANTIATE_TEST_SUITE_P(Spheres, Culling, ::testing::ValuesIn(sphereCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(BoundingSpheres, MoveWithTheModelAndGrowWithItsLargestStretch) {
    glm::mat4 model = glm::translate(glm::mat4(1.0f), {5, 0, 0});
    model = glm::rotate(model, glm::half_pi<float>(), {0, 1, 0});
    model = glm::scale(model, {1.0f, 3.0f, 0.5f});
    const BoundingSphere placed = placeSphere(model, {{0, 1, 0}, 2.0f});
    EXPECT_NEAR(placed.centre.x, 5.0f, 1e-5f);
    EXPECT_NEAR(placed.centre.y, 3.0f, 1e-5f);
    EXPECT_NEAR(placed.centre.z, 0.0f, 1e-5f);
    EXPECT_NEAR(placed.radius, 6.0f, 1e-5f);
    EXPECT_NEAR(largestScale(model), 3.0f, 1e-5f);
}

}  // namespace
}  // namespace engine

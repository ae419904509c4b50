// The push along the facing on real physics: the velocity written at each physics step, the world x direction
// with the facing's sign, the depth and vertical velocity held at 0, and its end after 1/8 s of physics time.

#include "UnitTestWorld.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <numeric>

namespace game::testing {
namespace {

// Notes the body's velocity at the start of every physics step, i.e. the velocity that step moves it by.
class VelocityProbe : public engine::Component {
public:
    static constexpr std::string_view typeName = "VelocityProbe";
    static void describe(engine::TypeBuilder<VelocityProbe>&) {}
    std::vector<glm::vec3> perStep;

protected:
    void fixedUpdate() override { perStep.push_back(getComponent<engine::Rigidbody>()->velocity()); }
};

struct PushCase {
    const char* name;
    DIRECTION facing;
    float force;
};

void PrintTo(const PushCase& c, std::ostream* out) { *out << c.name; }

class UnitAnimatorPushTest : public ::testing::TestWithParam<PushCase> {
protected:
    UnitTestWorld w;
    engine::PhysicsWorld physics{w.world};
};

TEST_P(UnitAnimatorPushTest, PushesAlongWorldXWithTheFacingSignForAnEighthOfASecond) {
    const PushCase& c = GetParam();
    engine::SceneObject& hero = w.spawn("Hero", "Player", {1.0f, 0.0f, 0.0f});
    engine::Rigidbody& body = w.add<engine::Rigidbody>(hero, [](engine::Rigidbody& b) { b.useGravity = false; });
    VelocityProbe& probe = w.add<VelocityProbe>(hero);
    UnitAnimator& model = w.model(hero);
    body.setVelocity({0.0f, 2.0f, 3.0f});
    model.SetDirection(c.facing);

    model.object().sendMessage("AddForce", c.force);
    model.SetDirection(c.facing == DIRECTION::Left ? DIRECTION::Right : DIRECTION::Left);  // too late to matter
    // Two frames per physics step, so that every step of the push gets its write.
    for (int frame = 0; frame < 100 && probe.perStep.size() < 12; ++frame) w.world.frame(0.01);

    // The push writes at t = 0, 0.16, ..., 0.96 (7 physics steps of easing at speed 8), each seen by the next step.
    const float sign = facingSign(c.facing);
    std::vector<float> expected = {0.0f};  // the first step still moves with the velocity from before
    for (int i = 0; i < 7; ++i) {
        const float t = 0.16f * static_cast<float>(i);
        expected.push_back(sign * c.force * (1.0f - std::sin(t * std::numbers::pi_v<float> / 2.0f)));
    }
    ASSERT_EQ(probe.perStep.size(), 12u);
    for (std::size_t step = 1; step < probe.perStep.size(); ++step) {
        const float wanted = expected[std::min(step, expected.size() - 1)];  // the last write stays
        EXPECT_NEAR(probe.perStep[step].x, wanted, 1e-4f) << "step " << step;
        EXPECT_NEAR(probe.perStep[step].y, 0.0f, 1e-6f) << "step " << step;
        EXPECT_NEAR(probe.perStep[step].z, 0.0f, 1e-6f) << "step " << step;
    }
    const float travelled = 0.02f * std::accumulate(probe.perStep.begin(), probe.perStep.end(), 0.0f,
                                                    [](float sum, glm::vec3 v) { return sum + v.x; });
    EXPECT_NEAR(hero.transform().position().x - 1.0f, travelled, 1e-4f);
    EXPECT_GT(sign * c.force * travelled, 0.25f) << "moved the way of the push";
    EXPECT_EQ(w.world.scheduler().activeRoutines(), 0u) << "the push is over";
}

INSTANTIATE_TEST_SUITE_P(Cases, UnitAnimatorPushTest,
                         ::testing::Values(PushCase{"FacingLeftGoesToPlusX", DIRECTION::Left, 5.0f},
                                           PushCase{"FacingRightGoesToMinusX", DIRECTION::Right, 5.0f},
                                           PushCase{"NegativeForcePushesBackwards", DIRECTION::Left, -5.0f}),
                         CaseName());

TEST(UnitAnimatorPushWithoutBodyTest, ReportsTheMissingBody) {
    UnitTestWorld w;
    UnitAnimator& model = w.model(w.spawn("Hero", "Player"));

    model.AddForce(5.0f);

    EXPECT_EQ(w.loggedExactly("No Rigidbody component found on Hero"), 1);
}

}  // namespace
}  // namespace game::testing

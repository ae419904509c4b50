// Turning: the facing follows the direction event before the last one, and the fighter turns towards it at a
// limited rate, faster in a jump.

#include "PlayerMovementTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace game {
namespace {

using testing::MovementTestWorld;

struct Event {
    float x;               // the joystick's x; y is 0
    DIRECTION facingAfter; // DIRECTION{} is no facing yet
};

TEST(PlayerMovementTurn, TheFacingLagsOneDirectionEvent) {
    MovementTestWorld env;
    PlayerMovement& movement = env.spawnFighter();
    env.step();
    const UnitAnimator& model = *movement.animator;
    const std::vector<Event> events{
        {1, DIRECTION{}},        // nothing before it
        {1, DIRECTION::Right},   // joystick right faces Right (-x)
        {-1, DIRECTION::Right},  // the change shows one event late...
        {-1, DIRECTION::Left},   // ...here
        {0, DIRECTION::Left},    // letting go keeps the facing
        {0, DIRECTION::Left},
        {1, DIRECTION::Left},
        {0.3f, DIRECTION::Right},
    };
    for (std::size_t i = 0; i < events.size(); ++i) {
        MovementTestWorld::direction({events[i].x, 0});
        EXPECT_EQ(movement.currentDirection, events[i].facingAfter) << "after event " << i;
        if (events[i].facingAfter != DIRECTION{}) {
            EXPECT_EQ(model.currentDirection, events[i].facingAfter);
        }
        EXPECT_EQ(movement.getCurrentDirection(), movement.currentDirection);
    }
}

struct TurnCase {
    const char* name;
    float height;         // of the fighter's feet; above 0 it is in the air
    bool jumpInProgress;
    float radiansPerStep; // rotationSpeed or jumpRotationSpeed times 0.02
};

void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }

class TurnRate : public ::testing::TestWithParam<TurnCase> {};

float yaw(const engine::Transform& transform) {
    const glm::vec3 forward = transform.forward();
    return std::atan2(forward.x, forward.z);
}

TEST_P(TurnRate, TurnsTowardsPlusZTimesMinusTheFacing) {
    const TurnCase& c = GetParam();
    MovementTestWorld env;
    PlayerMovement& movement = env.spawnFighter({0, c.height, 0});
    env.step();
    ASSERT_NEAR(yaw(movement.transform()), 0.0f, 1e-5f);  // looking along +z: facing Right

    movement.jumpInProgress = c.jumpInProgress;
    movement.SetDirection(DIRECTION::Left);  // looks along -z
    env.step();
    EXPECT_NEAR(yaw(movement.transform()), c.radiansPerStep, 1e-4f);
    env.step(static_cast<int>(std::ceil(std::numbers::pi_v<float> / c.radiansPerStep)));
    EXPECT_NEAR(movement.transform().forward().z, -1.0f, 1e-4f);

    movement.SetDirection(DIRECTION::Right);
    env.step(static_cast<int>(std::ceil(std::numbers::pi_v<float> / c.radiansPerStep)));
    EXPECT_NEAR(movement.transform().forward().z, 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(PlayerMovement, TurnRate,
                         ::testing::Values(TurnCase{"OnTheGround", 0.0f, false, 15.0f * 0.02f},
                                           TurnCase{"InAJump", 30.0f, true, 30.0f * 0.02f}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(PlayerMovementTurn, UpAndDownDoNotTurn) {
    MovementTestWorld env;
    PlayerMovement& movement = env.spawnFighter();
    env.step();
    for (DIRECTION d : {DIRECTION::Up, DIRECTION::Down, DIRECTION{}}) {
        movement.SetDirection(d);
        env.step(3);
        EXPECT_NEAR(movement.transform().forward().z, 1.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace game

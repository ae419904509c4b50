// Jumping, air steering, falling and landing on a real floor.

#include "PlayerMovementTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace game {
namespace {

using testing::MovementTestWorld;

// Physics is stepped by hand, and the tests compare body velocity, animator flags and unit state
// with values worked out from gravity and the movement settings. A Jump action only records a
// request that the following step carries out, so a check on the motion has to come after
// env.step(). While jumpInProgress is set the fighter counts as in flight, and flyUntilLanded
// steps until it clears; the test of a plain fall waits for isGrounded instead.
constexpr float Near = 1e-3f;
constexpr float Step = static_cast<float>(engine::Time::FixedStep);
// Keeps a fighter that never lands from hanging the run.
constexpr int MaxFlightSteps = 200;

// Runs physics steps while the fighter is in the air after a jump; returns how many.
int flyUntilLanded(MovementTestWorld& env, PlayerMovement& movement, const std::function<void()>& eachStep = {}) {
    int steps = 0;
    while (movement.jumpInProgress && steps < MaxFlightSteps) {
        env.step();
        ++steps;
        // The callback also runs after the landing step, when jumpInProgress is already false.
        if (eachStep) eachStep();
    }
    // A result equal to MaxFlightSteps is treated as a flight that did not end.
    return steps;
}

TEST(PlayerMovementJump, JumpsAtTheNextStepAndLandsInLandThenIdle) {
    MovementTestWorld env;
    PlayerMovement& movement = env.spawnFighter();
    env.step(2);
    engine::Animator& animator = MovementTestWorld::animatorOf(movement);
    ASSERT_TRUE(animator.getBool("isGrounded"));

    MovementTestWorld::action("Jump", BUTTONSTATE::RELEASE);  // only a press jumps
    EXPECT_FALSE(movement.JumpNextFixedUpdate);
    MovementTestWorld::action("Jump");
    EXPECT_TRUE(movement.JumpNextFixedUpdate);
    EXPECT_NEAR(MovementTestWorld::body(movement).velocity().y, 0.0f, 0.05f);

    env.step();
    EXPECT_EQ(MovementTestWorld::state(movement), UNITSTATE::JUMPING);
    EXPECT_TRUE(movement.jumpInProgress);
    EXPECT_FALSE(movement.JumpNextFixedUpdate);
    // The take-off speed of 8 is set before the physics step applies gravity, so one step's worth
    // of 9.81 is already gone.
    EXPECT_NEAR(MovementTestWorld::body(movement).velocity().y, 8.0f - 9.81f * Step, Near);
    EXPECT_TRUE(animator.getBool("JumpInProgress"));
    EXPECT_TRUE(animator.getBool("JumpUp"));

    bool fell = false;
    float highest = 0.0f;
    const int steps = flyUntilLanded(env, movement, [&] {
        fell = fell || animator.getBool("Falling");
        highest = std::max(highest, movement.transform().position().y);
        // After the landing step the fighter is no longer in the air, so the check against a
        // second jump does not apply.
        if (!movement.jumpInProgress) return;
        MovementTestWorld::action("Jump");  // no second jump in the air
        EXPECT_FALSE(movement.JumpNextFixedUpdate);
    });
    ASSERT_LT(steps, MaxFlightSteps);
    EXPECT_TRUE(fell);
    // The ideal rise for a speed of 8 is 64 / (2 * 9.81), about 3.26, so a limit of 2 leaves room
    // for the coarse steps.
    EXPECT_GT(highest, 2.0f);
    EXPECT_EQ(MovementTestWorld::state(movement), UNITSTATE::LAND);
    EXPECT_EQ(env.footSteps(), 1);
    EXPECT_FALSE(animator.getBool("JumpInProgress"));
    EXPECT_FALSE(animator.getBool("Falling"));
    EXPECT_FALSE(animator.getBool("JumpKickActive"));
    // The landing is stamped with the fixed clock, and the recovery time checked below counts from
    // it.
    EXPECT_FLOAT_EQ(movement.landTime, static_cast<float>(env.world.time().fixedTime()));
    EXPECT_NEAR(movement.transform().position().y, 0.0f, 0.1f);

    // LAND lasts landRecoveryTime (0.1 s): it ends at the first step more than that after the landing.
    env.step(5);
    EXPECT_EQ(MovementTestWorld::state(movement), UNITSTATE::LAND);
    env.step(2);
    EXPECT_EQ(MovementTestWorld::state(movement), UNITSTATE::IDLE);
    // Going from LAND to IDLE adds no second footstep.
    EXPECT_EQ(env.footSteps(), 1);
}

TEST(PlayerMovementJump, ARunningJumpKeepsNoSpeedAndSteersUpToAirMaxSpeed) {
    MovementTestWorld env;
    PlayerMovement& movement = env.spawnFighter();
    env.step();
    // Joystick right moves the fighter towards world -x, hence the negative speeds below.
    MovementTestWorld::direction({1, 0});
    MovementTestWorld::action("Run");
    env.step();
    ASSERT_NEAR(MovementTestWorld::body(movement).velocity().x, -6.0f, Near);

    MovementTestWorld::action("Jump");
    env.step();
    EXPECT_NEAR(MovementTestWorld::body(movement).velocity().x, 0.0f, Near);
    EXPECT_FALSE(MovementTestWorld::animatorOf(movement).getBool("Run"));

    // Each step in the air adds AirMaxSpeed * step * AirAcceleration along the joystick, up to AirMaxSpeed.
    env.step();
    EXPECT_NEAR(MovementTestWorld::body(movement).velocity().x, -3.0f * Step * 3.0f, Near);
    float fastest = 0.0f;
    flyUntilLanded(env, movement, [&] {
        fastest = std::max(fastest, std::abs(MovementTestWorld::body(movement).velocity().x));
        EXPECT_NEAR(MovementTestWorld::body(movement).velocity().z, 0.0f, Near);  // no depth steering by default
    });
    // Steering adds 3 * 3 = 9 units per second each second, so the cap of 3 is reached after about
    // a third of a second, well within the flight. Holding the stick longer adds nothing.
    EXPECT_NEAR(fastest, 3.0f, Near);
    EXPECT_EQ(MovementTestWorld::state(movement), UNITSTATE::LAND);
}

TEST(PlayerMovementJump, RunInTheAirStillEndsInALanding) {
    MovementTestWorld env;
    PlayerMovement& movement = env.spawnFighter();
    env.step();
    MovementTestWorld::action("Jump");
    env.step(3);
    MovementTestWorld::action("Run");
    // Run replaces JUMPING while the fighter is still airborne, so the landing must be detected
    // without relying on the JUMPING state.
    EXPECT_EQ(MovementTestWorld::state(movement), UNITSTATE::RUN);
    flyUntilLanded(env, movement);
    EXPECT_EQ(MovementTestWorld::state(movement), UNITSTATE::LAND);
    EXPECT_EQ(env.footSteps(), 1);
}

TEST(PlayerMovementJump, DepthJumpingSteersInDepth) {
    MovementTestWorld env;
    PlayerMovement& movement = env.spawnFighter({0, 0, 0}, [](PlayerMovement& m) { m.AllowDepthJumping = true; });
    env.step();
    MovementTestWorld::action("Jump");
    env.step();
    MovementTestWorld::direction({0, 1});
    env.step();
    // Joystick up steers towards -z. The speed of 1.5 is there after a single step, whereas
    // sideways steering builds up by 9 * Step at a time.
    EXPECT_NEAR(MovementTestWorld::body(movement).velocity().z, -1.5f, Near);
}

TEST(PlayerMovementJump, AFallWithoutAJumpIsFallingButNoLanding) {
    MovementTestWorld env;
    // Starting 3 units up puts the fighter in the air from the first step, with no jump requested.
    PlayerMovement& movement = env.spawnFighter({0, 3, 0});
    env.step();
    engine::Animator& animator = MovementTestWorld::animatorOf(movement);
    EXPECT_FALSE(animator.getBool("isGrounded"));
    EXPECT_TRUE(animator.getBool("Falling"));
    // The extra downward pull of a fall comes on top of gravity.
    EXPECT_NEAR(MovementTestWorld::body(movement).velocity().y, -0.3f - 9.81f * Step, Near);
    EXPECT_FALSE(movement.IsGrounded());

    // If the floor is never met, the cap ends the loop and the grounded check after it fails.
    int steps = 0;
    while (!animator.getBool("isGrounded") && steps++ < MaxFlightSteps) env.step();
    EXPECT_TRUE(movement.IsGrounded());
    EXPECT_FALSE(animator.getBool("Falling"));
    // The LAND recovery and the footstep belong to jumps, so here the state is IDLE on touching
    // down and no footstep is counted.
    EXPECT_EQ(MovementTestWorld::state(movement), UNITSTATE::IDLE);
    EXPECT_EQ(env.footSteps(), 0);
}

}  // namespace
}  // namespace game

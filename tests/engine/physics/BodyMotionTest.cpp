// Bodies under gravity, set velocities, forces and switches, stepped by the world's frame loop.

#include "tests/engine/physics/PhysicsTestSupport.h"

#include <glm/gtc/quaternion.hpp>

namespace engine::testing {
namespace {

struct RestCase {
    std::string name;
    // The builders live outside the fixture, so they get the running test to make objects with.
    // Each returns the body to watch, placed at the given start.
    std::function<Rigidbody&(PhysicsTest&, glm::vec3 start)> build;
    float restHeight;  // of the object's origin
    // How far it may shift sideways while landing. Bullet finds one new contact point per pair and step, so
    // a round side landing flat meets the floor at one end first and tips a little.
    float drift = 1e-3f;
};

void PrintTo(const RestCase& c, std::ostream* out) { *out << c.name; }

class Settling : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(Settling, ComesToRestOnTheFloorAtItsHeight) {
    floor();
    // Each shape starts 1.5 above its resting height, so all of them fall equally far. Starting
    // away from x = 0 and z = 0 makes sure a body that jumped to the origin would be noticed.
    Rigidbody& body = GetParam().build(*this, {1.0f, GetParam().restHeight + 1.5f, -2.0f});
    // A step is 0.02 seconds, so this gives three seconds to land and settle. The next 25 steps,
    // half a second, then show that the body really lies still and was not just slow at one
    // moment.
    steps(150);
    const glm::vec3 settled = body.position();
    steps(25);
    EXPECT_NEAR(body.position().y, GetParam().restHeight, 0.02f);
    EXPECT_NEAR(body.position().x, 1.0f, GetParam().drift);
    EXPECT_NEAR(body.position().z, -2.0f, GetParam().drift);
    EXPECT_LT(glm::length(body.velocity()), 0.02f);
    EXPECT_LT(glm::length(body.position() - settled), 1e-3f) << "still moving";
}

// The resting height is the distance from the object's origin down to the lowest point of its
// shape: 0 for the capsule that stands on its origin, the radius 0.25 for the sphere, and half of
// 0.6, so 0.3, for the flat box.
std::vector<RestCase> restCases() {
    return {
        RestCase{"UprightCapsuleStandingOnItsOrigin",
                 [](PhysicsTest& t, glm::vec3 at) -> Rigidbody& { return t.fighter("Capsule", at); },
                 0.0f},
        RestCase{"CapsuleLyingAlongX",
                 [](PhysicsTest& t, glm::vec3 at) -> Rigidbody& {
                     SceneObject& object = t.spawn("Log", at);
                     auto& capsule = t.add<CapsuleCollider>(object);
                     // Direction 0 lays the capsule along x, so it rests on its round side with
                     // its origin 0.5 above the floor. This is the case that needs the wider drift
                     // of 0.1.
                     capsule.direction = 0;
                     return t.add<Rigidbody>(object);
                 },
                 0.5f, 0.1f},
        RestCase{"Sphere",
                 [](PhysicsTest& t, glm::vec3 at) -> Rigidbody& {
                     SceneObject& object = t.spawn("Ball", at);
                     t.add<SphereCollider>(object).radius = 0.25f;
                     return t.add<Rigidbody>(object);
                 },
                 0.25f},
        RestCase{"Box",
                 [](PhysicsTest& t, glm::vec3 at) -> Rigidbody& {
                     SceneObject& object = t.spawn("Crate", at);
                     t.box(object, {1.0f, 0.6f, 1.0f});
                     return t.add<Rigidbody>(object);
                 },
                 0.3f},
        RestCase{"BoxScaledByItsObject",
                 [](PhysicsTest& t, glm::vec3 at) -> Rigidbody& {
                     SceneObject& object = t.spawn("BigCrate", at);
                     // The scale is set before the collider and body are added. The unit box
                     // becomes 2 high, so its centre rests at 1.0, which fails if the collider
                     // ignores the scale of its object.
                     object.transform().localScale = glm::vec3(2.0f);
                     t.box(object);
                     return t.add<Rigidbody>(object);
                 },
                 1.0f},
        RestCase{"BoxOnAChildObjectWithACentre",
                 [](PhysicsTest& t, glm::vec3 at) -> Rigidbody& {
                     SceneObject& object = t.spawn("Holder", at);
                     // The child's position is relative to Holder. Its 0.25 and the collider's own
                     // centre of 0.25 add up to 0.5, half the height of the unit box, so the
                     // underside is level with Holder's origin and the resting height is 0.
                     SceneObject& child = t.spawn("Part", {0.0f, 0.25f, 0.0f}, 0, &object);
                     t.box(child).center = {0.0f, 0.25f, 0.0f};
                     // The body is on the parent and the collider on the child, so the collider
                     // has to be found below the body's object and placed with both offsets.
                     return t.add<Rigidbody>(object);
                 },
                 0.0f}};
}

INSTANTIATE_TEST_SUITE_P(Shapes, Settling, ::testing::ValuesIn(restCases()), CaseName{});

TEST_F(PhysicsTest, BodyAtRestWakesAndFallsWhenItsSupportGoesAway) {
    SceneObject& ledge = spawn("Ledge", {0.0f, 1.0f, 0.0f});
    box(ledge, {2.0f, 0.2f, 2.0f});
    Rigidbody& crate = boxBody("Crate", {0.0f, 1.6f, 0.0f});
    steps(200);
    // This has to hold before the ledge goes, as a body that never slept would fall anyway and
    // prove nothing about waking.
    ASSERT_TRUE(crate.isSleeping());
    // A sleeping body is not moved by the simulation, so taking its support away must also wake
    // it. There is no floor here, so nothing stops the fall.
    ledge.setActive(false);
    steps(25);
    EXPECT_LT(crate.position().y, 1.0f);
}

struct GlideCase {
    std::string name;
    bool onFloor;
    glm::vec3 velocity;
};

void PrintTo(const GlideCase& c, std::ostream* out) { *out << c.name; }

class Gliding : public PhysicsTest, public ::testing::WithParamInterface<GlideCase> {};

TEST_P(Gliding, VelocitySetAtEveryStepCoversItsDistance) {
    const GlideCase& c = GetParam();
    const glm::vec3 start{0.0f, c.onFloor ? 0.0f : 5.0f, 0.0f};
    if (c.onFloor) floor();
    Rigidbody& body = fighter("Runner", start);
    // With friction the floor would brake the runner within each step, after its velocity was set,
    // and it would fall short of the distance.
    body.getComponent<CapsuleCollider>()->friction = 0.0f;
    // On the floor gravity stays on to keep the runner in contact while it glides. In the air it
    // is off, or the height could not stay at 5.
    body.useGravity = c.onFloor;
    add<SteadyMover>(body.object()).velocity = c.velocity;
    // After exactly one second the distance travelled equals the velocity, so 3.0 along x means
    // 3.0 covered, and the two can be compared directly.
    steps(50);  // one second
    const glm::vec3 travelled = body.position() - start;
    EXPECT_NEAR(travelled.x, c.velocity.x, 0.01f);
    EXPECT_NEAR(travelled.z, c.velocity.z, 0.01f);
    EXPECT_NEAR(travelled.y, 0.0f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Gliding,
                         ::testing::Values(GlideCase{"InTheAirWithoutGravity", false, {3.0f, 0.0f, -1.5f}},
                                           GlideCase{"AlongAFloorWithoutFriction", true, {-6.0f, 0.0f, 1.5f}}),
                         CaseName{});

TEST_F(PhysicsTest, VelocityReadBackBeforeTheStepIsTheOneSet) {
    Rigidbody& body = boxBody("Crate", {0.0f, 5.0f, 0.0f});
    body.useGravity = false;
    body.setVelocity({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(body.velocity(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(body.position(), glm::vec3(0.0f, 5.0f, 0.0f)) << "it moves only in the next step";
    steps(1);
    // One step of 0.02 seconds at (1, 2, 3) adds (0.02, 0.04, 0.06) to the start (0, 5, 0).
    EXPECT_NEAR(glm::length(body.position() - glm::vec3(0.02f, 5.04f, 0.06f)), 0.0f, 1e-5f);
}

TEST_F(PhysicsTest, GravitySwitchedOffKeepsABodyFloatingWhereItIs) {
    Rigidbody& body = boxBody("Crate", {0.0f, 10.0f, 0.0f});
    steps(10);
    ASSERT_LT(body.position().y, 9.9f) << "it falls while gravity is on";
    body.useGravity = false;
    // Switching gravity off does not take away the speed gained while falling. Without this line
    // the body would keep sinking at that speed.
    body.setVelocity(glm::vec3(0.0f));
    const float height = body.position().y;
    steps(100);
    EXPECT_FLOAT_EQ(body.position().y, height);
    // A body that has hung still for two seconds may have been put to sleep, so switching gravity
    // back on also has to get it moving again.
    body.useGravity = true;
    steps(10);
    EXPECT_LT(body.position().y, height - 0.1f) << "it falls again once gravity is back";
}

TEST_F(PhysicsTest, KinematicBodyIgnoresGravityAndForces) {
    Rigidbody& body = boxBody("Platform", {0.0f, 3.0f, 0.0f});
    body.isKinematic = true;
    // On a dynamic body this would set a speed of 100 along x at once, whatever its mass, so even
    // a small leak of the push would show in the exact comparison below.
    body.addForce({100.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    steps(50);
    EXPECT_EQ(body.position(), glm::vec3(0.0f, 3.0f, 0.0f));
    // The switch is made on a body already in the simulation and has to take effect there, without
    // making the body anew.
    body.isKinematic = false;  // a prop set free
    steps(25);
    EXPECT_LT(body.position().y, 2.0f);
}

TEST_F(PhysicsTest, NoStepRunsAtTimeScaleZero) {
    Rigidbody& falling = boxBody("Falling", {0.0f, 5.0f, 0.0f});
    Rigidbody& driven = boxBody("Driven", {5.0f, 5.0f, 0.0f});
    add<SteadyMover>(driven.object()).velocity = {4.0f, 0.0f, 0.0f};
    world_.time().setTimeScale(0.0f);
    // These are 60 frames of real time, one second in all. At scale zero none of it becomes game
    // time, so no step comes due and even the driven body, whose velocity is set at each step,
    // stays where it is.
    for (int i = 0; i < 60; ++i) world_.frame(1.0 / 60.0);
    EXPECT_EQ(falling.position(), glm::vec3(0.0f, 5.0f, 0.0f));
    EXPECT_EQ(driven.position(), glm::vec3(5.0f, 5.0f, 0.0f));
    world_.time().setTimeScale(1.0f);
    // One step is enough to show both move again: the driven body covers 4 times 0.02, so 0.08.
    // The comparisons are loose because only the direction matters here.
    steps(1);
    EXPECT_LT(falling.position().y, 5.0f);
    EXPECT_GT(driven.position().x, 5.0f);
}

struct PushCase {
    std::string name;
    std::function<void(Rigidbody&)> push;
    glm::vec3 velocityAfter;
    glm::vec3 angularVelocityAfter;
};

void PrintTo(const PushCase& c, std::ostream* out) { *out << c.name; }

class Pushing : public PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

// A body of mass 2 without gravity or drag, pushed once before one step.
TEST_P(Pushing, ChangesVelocityByTheMode) {
    Rigidbody& body = boxBody("Crate", {0.0f, 5.0f, 0.0f});
    // A mass other than 1 is what tells the modes apart. With mass 1 a force would act just like
    // an acceleration, and an impulse like a velocity change.
    body.mass = 2.0f;
    body.useGravity = false;
    // Angular drag would slow the spin within the step, and the torque cases would miss their
    // exact values.
    body.angularDrag = 0.0f;
    // A quarter turn about y carries the body's own z axis onto the world's x axis. The relative
    // pushes are given along z and expected along x, so a push that ignored the rotation would be
    // caught.
    body.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    GetParam().push(body);
    steps(1);
    EXPECT_NEAR(glm::length(body.velocity() - GetParam().velocityAfter), 0.0f, 1e-4f) << body.velocity().x;
    EXPECT_NEAR(glm::length(body.angularVelocity() - GetParam().angularVelocityAfter), 0.0f, 1e-4f);
    const glm::vec3 before = body.velocity();
    steps(1);
    EXPECT_NEAR(glm::length(body.velocity() - before), 0.0f, 1e-5f) << "the push was spent in its own step";
}

// With mass 2 and a step of 0.02 seconds, a force of 100 gives 100 * 0.02 / 2 = 1 and an
// acceleration of 100 gives 100 * 0.02 = 2. An impulse of 4 gives 4 / 2 = 2 and a velocity change
// of 4 gives 4, both without regard to the length of the step. The pushes go through the centre,
// so forces cause no spin and torques no movement.
std::vector<PushCase> pushCases() {
    return {
        PushCase{"ForceOverOneStep", [](Rigidbody& b) { b.addForce({0, 0, 100}); }, {0, 0, 1}, {0, 0, 0}},
        PushCase{"Acceleration", [](Rigidbody& b) { b.addForce({0, 0, 100}, ForceMode::Acceleration); },
                 {0, 0, 2}, {0, 0, 0}},
        PushCase{"Impulse", [](Rigidbody& b) { b.addForce({0, 0, 4}, ForceMode::Impulse); }, {0, 0, 2}, {0, 0, 0}},
        PushCase{"VelocityChange", [](Rigidbody& b) { b.addForce({0, 0, 4}, ForceMode::VelocityChange); },
                 {0, 0, 4}, {0, 0, 0}},
        PushCase{"RelativeForceTurnsWithTheBody",
                 [](Rigidbody& b) { b.addRelativeForce({0, 0, 4}, ForceMode::VelocityChange); }, {4, 0, 0}, {0, 0, 0}},
        PushCase{"TorqueVelocityChange", [](Rigidbody& b) { b.addTorque({0, 3, 0}, ForceMode::VelocityChange); },
                 {0, 0, 0}, {0, 3, 0}},
        PushCase{"RelativeTorqueTurnsWithTheBody",
                 [](Rigidbody& b) { b.addRelativeTorque({0, 0, 2}, ForceMode::VelocityChange); }, {0, 0, 0},
                 {2, 0, 0}}};
}

INSTANTIATE_TEST_SUITE_P(Modes, Pushing, ::testing::ValuesIn(pushCases()), CaseName{});

}  // namespace
}  // namespace engine::testing

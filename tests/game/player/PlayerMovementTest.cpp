// The fighter walking and running on the floor: the bought speed, the velocity set in the physics step only, the
// states in which it does not move, walls, the end of the level, and the parts it needs.

#include "LevelFlowStandIn.h"
#include "PlayerMovementTestWorld.h"
#include "support/EnumCaseName.h"

#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/GameTypes.h"
#include "game/camera/CameraFollow.h"
#include "game/player/PlayerMovementNew.h"
#include "game/progress/ProgressKeys.h"

#include <gtest/gtest.h>

#include <optional>

namespace game {
// Found by argument lookup in the enumeration's namespace, so failure messages name the state.
static void PrintTo(UNITSTATE state, std::ostream* out) { *out << engine::testsupport::memberName(state); }

namespace {

using testing::LevelFlowStandIn;
using testing::MovementTestWorld;

// Absolute tolerance for velocities read back after a physics step and for the components of
// facing vectors.
constexpr float Near = 1e-3f;

// With storedSpeed empty the store gets no key at all. storedFor and chosenFighter are separate so
// that a case can store a speed for a fighter who is not the chosen one.
struct SpeedCase {
    const char* name;
    std::optional<float> storedSpeed;  // "Playerspeedlevel" + storedFor
    int storedFor;
    int chosenFighter;
    glm::vec2 input;
    bool doubleTap;
    bool runAction;
    // The y of this vector holds the velocity along world z.
    glm::vec2 expectedXZ;  // velocity after the next physics step
};

void PrintTo(const SpeedCase& c, std::ostream* out) { *out << c.name; }

class Speed : public ::testing::TestWithParam<SpeedCase> {};

// The store and the choice are filled in before the fighter spawns, and one step lets it start.
// The events raised after that take effect in the following step, and the velocity is read there.
TEST_P(Speed, ComesFromTheStoreAndTheRunState) {
    const SpeedCase& c = GetParam();
    MovementTestWorld env;
    if (c.storedSpeed) env.store.setFloat(keys::indexed(keys::Playerspeedlevel, c.storedFor), *c.storedSpeed);
    selections::characterSelection::currentPlayer = c.chosenFighter;
    PlayerMovement& movement = env.spawnFighter();
    env.step();

    MovementTestWorld::direction(c.input, c.doubleTap);
    if (c.runAction) MovementTestWorld::action("Run");
    env.step();
    const glm::vec3 velocity = MovementTestWorld::body(movement).velocity();
    EXPECT_NEAR(velocity.x, c.expectedXZ.x, Near);
    EXPECT_NEAR(velocity.z, c.expectedXZ.y, Near);
    // Walking has no state of its own: a fighter that walks still reads IDLE, and RUN comes from
    // the action or the double tap.
    EXPECT_EQ(MovementTestWorld::state(movement),
              c.runAction || c.doubleTap ? UNITSTATE::RUN : UNITSTATE::IDLE);
}

// The expected values are the joystick times a speed per axis, with both signs turned round.
// DiagonalWalk: x is -0.6 * 3.0 = -1.8 from the bought speed, z is 0.8 * 1.5 = 1.2 from the depth
// speed. Running replaces the bought speed by 6, so it works without a key, while walking sideways
// without one gives 0.
INSTANTIATE_TEST_SUITE_P(
    PlayerMovement, Speed,
    ::testing::Values(
        // Joystick right moves towards -x.
        SpeedCase{"BoughtSpeedWalks", 4.5f, 0, 0, {1, 0}, false, false, {-4.5f, 0}},
        SpeedCase{"JoystickLeftWalksTowardsPlusX", 4.5f, 0, 0, {-1, 0}, false, false, {4.5f, 0}},
        SpeedCase{"NoKeyCannotWalk", std::nullopt, 0, 0, {1, 0}, false, false, {0, 0}},
        SpeedCase{"NoKeyStillRuns", std::nullopt, 0, 0, {1, 0}, false, true, {-6, 0}},
        SpeedCase{"DoubleTapRuns", std::nullopt, 0, 0, {-1, 0}, true, false, {6, 0}},
        SpeedCase{"KeyOfTheChosenFighter", 2.5f, 2, 2, {1, 0}, false, false, {-2.5f, 0}},
        SpeedCase{"AnotherFightersKeyDoesNotCount", 2.5f, 1, 2, {1, 0}, false, false, {0, 0}},
        // Depth has its own speed: joystick up moves away from the camera, towards -z.
        SpeedCase{"DepthIgnoresTheBoughtSpeed", std::nullopt, 0, 0, {0, 1}, false, false, {0, -1.5f}},
        SpeedCase{"DiagonalWalk", 3.0f, 0, 0, {0.6f, -0.8f}, false, false, {-1.8f, 1.2f}}),
    [](const auto& test) { return std::string(test.param.name); });

// Follows one press and release through the three places where the velocity could change: the
// event, a frame without a physics step, and the physics step. Code that wrote the velocity from
// the event handler or the frame update would fail here.
TEST(PlayerMovement, TheVelocityChangesOnlyInAPhysicsStep) {
    MovementTestWorld env;
    env.store.setFloat("Playerspeedlevel0", 3.0f);
    PlayerMovement& movement = env.spawnFighter();
    env.step(2);
    engine::Rigidbody& body = MovementTestWorld::body(movement);
    const glm::vec3 before = body.velocity();
    const glm::vec3 where = movement.transform().position();

    // The event just records the direction. No frame runs before the two checks, so they can
    // compare exactly.
    MovementTestWorld::direction({1, 0});
    EXPECT_EQ(body.velocity(), before);
    EXPECT_EQ(movement.transform().position(), where);

    // A frame without a physics step (time stands still) updates everything else but leaves the body alone.
    env.world.time().setTimeScale(0.0f);
    // With the time scale at 0 the frame adds no game time and no physics step falls due, although
    // the direction is already waiting.
    env.step();
    EXPECT_EQ(body.velocity(), before);
    env.world.time().setTimeScale(1.0f);

    env.step();
    EXPECT_NEAR(body.velocity().x, -3.0f, Near);
    // The animator gets the speed without its sign, 3 for a velocity of -3, so the same value
    // serves both ways of walking.
    EXPECT_NEAR(MovementTestWorld::animatorOf(movement).getFloat("MovementSpeed"), 3.0f, 0.05f);

    // The zero direction the joystick sends on release stops the fighter at the next step.
    MovementTestWorld::direction({0, 0});
    // Releasing is an event like the press: the old velocity stands until the next step.
    EXPECT_NEAR(body.velocity().x, -3.0f, Near);
    env.step();
    EXPECT_NEAR(body.velocity().x, 0.0f, Near);
    EXPECT_EQ(MovementTestWorld::animatorOf(movement).getFloat("MovementSpeed"), 0.0f);
}

// The zero direction has to end the state and the animator's "Run" flag together; if one stayed
// behind, the model would run on the spot or slide. No speed is stored, as running does without
// it.
TEST(PlayerMovement, StoppingLeavesRunForIdle) {
    MovementTestWorld env;
    PlayerMovement& movement = env.spawnFighter();
    env.step();
    MovementTestWorld::direction({1, 0});
    MovementTestWorld::action("Run", BUTTONSTATE::RELEASE);  // any button state runs
    env.step();
    EXPECT_EQ(MovementTestWorld::state(movement), UNITSTATE::RUN);
    EXPECT_TRUE(MovementTestWorld::animatorOf(movement).getBool("Run"));

    MovementTestWorld::direction({0, 0});
    env.step();
    EXPECT_EQ(MovementTestWorld::state(movement), UNITSTATE::IDLE);
    EXPECT_FALSE(MovementTestWorld::animatorOf(movement).getBool("Run"));
}

// States the combat component owns: no input is taken and no velocity is set.
class CombatState : public ::testing::TestWithParam<UNITSTATE> {};

// The state is set after the starting step and before the events, so the handlers already see it.
// A speed is stored, so a velocity of 0 comes from the state and not from a missing key.
TEST_P(CombatState, NothingMoves) {
    MovementTestWorld env;
    env.store.setFloat("Playerspeedlevel0", 3.0f);
    PlayerMovement& movement = env.spawnFighter();
    env.step();
    movement.playerState->SetState(GetParam());

    MovementTestWorld::direction({1, 0});
    // The facing is taken from the event before the last one, so it takes two events to show that
    // none was recorded; after a single one it would be unset anyway.
    MovementTestWorld::direction({-1, 0});
    MovementTestWorld::action("Jump");
    MovementTestWorld::action("Run");
    env.step(5);
    // "Run" must not overwrite the state, or it would cut short the action the fighter is in.
    EXPECT_EQ(MovementTestWorld::state(movement), GetParam());
    EXPECT_NEAR(MovementTestWorld::body(movement).velocity().x, 0.0f, Near);
    EXPECT_EQ(movement.inputDirection, glm::vec2(0.0f));
    EXPECT_FALSE(movement.JumpNextFixedUpdate);
    EXPECT_EQ(movement.currentDirection, DIRECTION{});
    // A forward z of 1 is the facing at spawn, so the five steps have not turned the fighter.
    EXPECT_NEAR(movement.transform().forward().z, 1.0f, Near);
}

// DEFEND is not in this list because a defending fighter still turns; it has its own test below. A
// new state in which the fighter must stand still belongs here.
INSTANTIATE_TEST_SUITE_P(PlayerMovement, CombatState,
                         ::testing::Values(UNITSTATE::PUNCH, UNITSTATE::KICK, UNITSTATE::ATTACK, UNITSTATE::HIT,
                                           UNITSTATE::KNOCKDOWN, UNITSTATE::STANDUP, UNITSTATE::USEWEAPON,
                                           UNITSTATE::PICKUPITEM, UNITSTATE::MEGACOMBO),
                         engine::testsupport::EnumCaseName());

TEST(PlayerMovement, DefendingOnlyTurns) {
    MovementTestWorld env;
    env.store.setFloat("Playerspeedlevel0", 3.0f);
    PlayerMovement& movement = env.spawnFighter();
    env.step();
    movement.playerState->SetState(UNITSTATE::DEFEND);
    MovementTestWorld::direction({-1, 0});
    // The second event is what makes the facing Left, because the facing lags one event behind.
    MovementTestWorld::direction({-1, 0});
    env.step();
    EXPECT_EQ(movement.currentDirection, DIRECTION::Left);
    EXPECT_NEAR(MovementTestWorld::body(movement).velocity().x, 0.0f, Near);
    // A single step is enough to tell: at the 0.3 radians per step that the turning test expects
    // on the ground, forward z would be cos 0.3, about 0.955, well below 0.999.
    EXPECT_LT(movement.transform().forward().z, 1.0f - Near);  // turning towards -z
    EXPECT_EQ(MovementTestWorld::state(movement), UNITSTATE::DEFEND);
}

// The fighter dies in the middle of a walk, so the test covers both halves: the velocity it had is
// taken away, and input that comes later is ignored.
TEST(PlayerMovement, DeathStopsTheFighterForGood) {
    MovementTestWorld env;
    env.store.setFloat("Playerspeedlevel0", 3.0f);
    PlayerMovement& movement = env.spawnFighter();
    env.step();
    MovementTestWorld::direction({1, 0});
    env.step();
    // Without this the zero velocity after death would prove nothing, since a fighter that had not
    // moved shows it too.
    ASSERT_NEAR(MovementTestWorld::body(movement).velocity().x, -3.0f, Near);

    movement.getComponent<HealthSystem>()->SubstractHealth(1000.0f);  // sends "Death"
    // The flag is set within the call that takes the health, before another step runs.
    EXPECT_TRUE(movement.isDead);
    env.step();
    EXPECT_NEAR(MovementTestWorld::body(movement).velocity().x, 0.0f, Near);
    MovementTestWorld::direction({-1, 0});
    MovementTestWorld::action("Jump");
    env.step(3);
    EXPECT_NEAR(MovementTestWorld::body(movement).velocity().x, 0.0f, Near);
    EXPECT_FALSE(movement.JumpNextFixedUpdate);
    // The direction from before the death is still there. So the later event was not recorded, and
    // the fighter stands still although its stored input is not zero.
    EXPECT_EQ(movement.inputDirection, glm::vec2(1, 0));
}

// No event is raised after the level ends: the held direction and the RUN state are left from
// before, and the next step has to drop both by itself.
TEST(PlayerMovement, OnceTheLevelIsCompletedInputNoLongerMoves) {
    MovementTestWorld env;
    env.store.setFloat("Playerspeedlevel0", 3.0f);
    // The level object exists before the fighter spawns, so it is there to be found when the
    // fighter starts.
    LevelFlowStandIn& level = *env.world.createObject("Level").addComponent<LevelFlowStandIn>();
    PlayerMovement& movement = env.spawnFighter();
    env.step();
    MovementTestWorld::direction({1, 0});
    MovementTestWorld::action("Run");
    env.step();
    ASSERT_NEAR(MovementTestWorld::body(movement).velocity().x, -6.0f, Near);

    level.over = true;
    env.step();
    EXPECT_NEAR(MovementTestWorld::body(movement).velocity().x, 0.0f, Near);
    EXPECT_EQ(MovementTestWorld::state(movement), UNITSTATE::IDLE);
}

struct WallCase {
    const char* name;
    int layer;
    bool stopsAhead;  // the probe stops the fighter before its capsule touches the wall
};

void PrintTo(const WallCase& c, std::ostream* out) { *out << c.name; }

class Wall : public ::testing::TestWithParam<WallCase> {};

// Both cases meet a solid box, so x alone tells what stopped the fighter: the probe keeps it short
// of -0.3, while without the probe it walks on until the capsule touches at about -0.35. The
// threshold of -0.3 lies between the two.
TEST_P(Wall, OnlyCollisionLayersStopTheFighterAhead) {
    MovementTestWorld env;
    env.store.setFloat("Playerspeedlevel0", 3.0f);
    // Its face is at x = -0.75; the capsule (radius 0.4) would touch it at x = -0.35.
    env.addBox("Wall", {-1.0f, 1.0f, 0.0f}, {0.5f, 2.0f, 4.0f}).setLayer(GetParam().layer);
    PlayerMovement& movement = env.spawnFighter();
    env.step();
    MovementTestWorld::direction({1, 0});
    // 40 steps of 0.02 s at speed 3 would carry a free fighter 2.4 units, far beyond the wall's
    // face, so it has surely arrived.
    env.step(40);
    const float x = movement.transform().position().x;
    if (GetParam().stopsAhead) {
        EXPECT_GT(x, -0.3f);
        EXPECT_NEAR(MovementTestWorld::body(movement).velocity().x, 0.0f, Near);
        EXPECT_TRUE(movement.WallInFront());
    } else {
        EXPECT_LT(x, -0.3f);
        // The capsule is at the wall by now, yet the probe reports nothing, because layer 0 is not
        // in CollisionLayer.
        EXPECT_FALSE(movement.WallInFront());
    }
    // Away from the wall the way is free.
    MovementTestWorld::direction({-1, 0});
    env.step();
    // The facing still points at the wall, as it lags one event. Full speed after one step shows
    // that the probe goes by the direction of the input and not by the facing.
    EXPECT_NEAR(MovementTestWorld::body(movement).velocity().x, 3.0f, Near);
}

INSTANTIATE_TEST_SUITE_P(PlayerMovement, Wall,
                         ::testing::Values(WallCase{"EnvironmentStopsAhead", testing::EnvironmentLayer, true},
                                           WallCase{"DefaultLayerIsNoWall", 0, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// Subscribing and unsubscribing happen inside setEnabled: no frame runs between the calls and the
// checks.
TEST(PlayerMovement, ListensOnlyWhileEnabled) {
    MovementTestWorld env;
    PlayerMovement& movement = env.spawnFighter();
    env.step();
    movement.setEnabled(false);
    MovementTestWorld::direction({1, 0});
    MovementTestWorld::action("Run");
    EXPECT_EQ(movement.inputDirection, glm::vec2(0.0f));
    EXPECT_EQ(MovementTestWorld::state(movement), UNITSTATE::IDLE);
    movement.setEnabled(true);
    // Raised again because an event sent while the component was off is lost, not kept for later.
    MovementTestWorld::direction({1, 0});
    EXPECT_EQ(movement.inputDirection, glm::vec2(1, 0));
}

// The mask is emptied in the setup callback, which runs while the fighter is still inactive; set
// after the spawn, it would come too late for the check at the start. The floor is there under the
// fighter's feet, but a probe with an empty mask cannot hit it.
TEST(PlayerMovement, NoCollisionLayerIsReportedAndFindsNoFloor) {
    MovementTestWorld env;
    PlayerMovement& movement = env.spawnFighter({0, 0, 0}, [](PlayerMovement& m) { m.CollisionLayer = {}; });
    env.step();
    // An assertion, because the next lines index the first error.
    ASSERT_EQ(env.log.errors.size(), 1u);
    EXPECT_NE(env.log.errors[0].find("/Fighter"), std::string::npos);
    EXPECT_NE(env.log.errors[0].find("CollisionLayer names no layer"), std::string::npos);
    EXPECT_FALSE(movement.IsGrounded());
}

struct MissingCase {
    const char* name;
    // The order matters to the table below, which fills these by position.
    bool animator, rigidbody, unitState, capsule;  // which parts the fighter has
    const char* logged;
    bool takesInput;  // the model's animator is the one part the movement can do without
};

void PrintTo(const MissingCase& c, std::ostream* out) { *out << c.name; }

class MissingPart : public ::testing::TestWithParam<MissingCase> {};

// The fighter is built by hand because spawnFighter adds every part. It stays inactive until the
// last part is on, so the movement awakes with the final set and reports a part that is really
// absent, not one still to be added.
TEST_P(MissingPart, TheFirstMissingOneIsLogged) {
    const MissingCase& c = GetParam();
    MovementTestWorld env;
    engine::SceneObject& fighter = env.world.createObject("Fighter");
    fighter.setActive(false);
    if (c.rigidbody) fighter.addComponent<engine::Rigidbody>();
    if (c.capsule) fighter.addComponent<engine::CapsuleCollider>()->center = {0.0f, 1.0f, 0.0f};
    if (c.unitState) fighter.addComponent<UnitState>();
    auto* movement = fighter.addComponent<PlayerMovement>();
    movement->CollisionLayer = engine::LayerMask::of(testing::EnvironmentLayer);
    if (c.animator) env.world.createObject("Model", &fighter).addComponent<UnitAnimator>();
    fighter.setActive(true);
    env.step();
    ASSERT_EQ(env.log.errors.size(), 1u);
    EXPECT_EQ(env.log.errors[0], c.logged);
    MovementTestWorld::action("Jump");
    // A fighter that lacks a needed part ignores its input, so the jump is not queued; without the
    // animator it still is.
    EXPECT_EQ(movement->JumpNextFixedUpdate, c.takesInput);
    env.step();
    // The report is made once: another step with the part still missing adds no line.
    EXPECT_EQ(env.log.errors.size(), 1u);
}

// OnlyTheFirst lacks both the Rigidbody and the capsule and expects just the Rigidbody's message,
// which fixes the order of those two checks. The texts are compared whole, so rewording one in the
// component means changing it here.
INSTANTIATE_TEST_SUITE_P(
    PlayerMovement, MissingPart,
    ::testing::Values(
        MissingCase{"Animator", false, true, true, true, "No animator found inside Fighter", true},
        MissingCase{"Rigidbody", true, false, true, true, "No Rigidbody component found on Fighter", false},
        MissingCase{"UnitState", true, true, false, true, "No UnitState component found on Fighter", false},
        MissingCase{"Capsule", true, true, true, false, "No Capsule Collider found on Fighter", false},
        MissingCase{"OnlyTheFirst", true, false, true, false, "No Rigidbody component found on Fighter", false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(PlayerMovement, MegaCombofnHoldsTheFlagForTwoSeconds) {
    MovementTestWorld env;
    PlayerMovement& movement = env.spawnFighter();
    env.step();
    movement.object().sendMessage("MegaCombofn");
    EXPECT_TRUE(movement.UsingMegaCombo);
    // 99 * 0.02 = 1.98 s, and two more steps make 2.02 s. The exact 2 s is stepped over, where
    // rounding in the summed time could decide either way.
    env.step(99);  // 1.98 s
    EXPECT_TRUE(movement.UsingMegaCombo);
    env.step(2);
    EXPECT_FALSE(movement.UsingMegaCombo);
}

// Content refers to fields, enumerators and layers by their spelling, so renaming one in the code
// breaks the files that use it; this test catches that for the names listed in it.
TEST(PlayerMovement, ContentSetsTheFieldsByTheirNames) {
    MovementTestWorld env;
    // The types have to be known before the prototype is loaded, since the "type" strings are
    // looked up among them.
    engine::registerPhysicsTypes(env.world.types());
    registerPlayerTypes(env.world.types());
    registerCameraTypes(env.world.types());
    std::filesystem::create_directories(env.content.dir() / "prototypes");
    env.content.write("prototypes/Mover.json", R"({"name": "Mover", "components": [
        {"type": "PlayerMovement", "runSpeed": 7, "CollisionLayer": ["Environment", "Player"],
         "currentDirection": "Left", "inputDirection": [0.5, -1], "MovementStates": ["IDLE", "RUN"],
         "jumpLandVoice": "Land"},
        {"type": "PlayerMovementNew", "movementSpeed": 4, "lookatspeed": 2},
        {"type": "CameraFollow", "MinLeft": 12, "MaxRight": -3, "AdditionalOffset": [1, 2, 3],
         "CurrentAreaCollider": null}]})");
    const engine::SceneObject& prototype = env.world.resources().prototype("Mover");
    const auto* movement = prototype.getComponent<PlayerMovement>();
    ASSERT_NE(movement, nullptr);
    EXPECT_EQ(movement->runSpeed, 7.0f);
    // The layer names resolve through the names the test world gave to layers 8 and 11, and the
    // list becomes one mask with both bits set.
    EXPECT_EQ(movement->CollisionLayer,
              engine::LayerMask::of(testing::EnvironmentLayer) | engine::LayerMask::of(testing::PlayerLayer));
    EXPECT_EQ(movement->currentDirection, DIRECTION::Left);
    EXPECT_EQ(movement->inputDirection, glm::vec2(0.5f, -1.0f));
    EXPECT_EQ(movement->MovementStates, (std::vector<UNITSTATE>{UNITSTATE::IDLE, UNITSTATE::RUN}));
    EXPECT_EQ(movement->jumpLandVoice, "Land");
    ASSERT_NE(prototype.getComponent<PlayerMovementNew>(), nullptr);
    EXPECT_EQ(prototype.getComponent<PlayerMovementNew>()->movementSpeed, 4.0f);
    const auto* follow = prototype.getComponent<CameraFollow>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->MinLeft, 12.0f);
    EXPECT_EQ(follow->AdditionalOffset, glm::vec3(1, 2, 3));
}

}  // namespace
}  // namespace game

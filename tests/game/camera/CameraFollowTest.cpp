// The follow camera: the exact first frame, damping, the level and wave-area bounds, the orientation, and
// collecting the fighters again on a revive.

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/LevelHooks.h"
#include "game/camera/CameraFollow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace game {
namespace {

// Steps a small world frame by frame and compares the camera rig's position with numbers worked
// out by hand. CameraWorld owns the world; a test adds tagged fighters, adds the rig with its
// fields already set, runs frames and reads the rig's transform. The first frame with a target
// places the camera exactly and later ones cover a fixed fraction of the distance, so the number
// of frames run matters. Respawns reach the camera through a LevelHooks event, outside the frame.
// Positions are compared within this tolerance.
constexpr float Near = 1e-4f;

class CameraWorld {
public:
    // A fighter tagged "Player" at `position`.
    engine::SceneObject& addFighter(glm::vec3 position, const std::string& name = "Fighter") {
        engine::SceneObject& fighter = world.createObject(name);
        fighter.setTag("Player");
        fighter.transform().setPosition(position);
        return fighter;
    }

    // The rig, placed away from everything; `setup` sets its fields before it awakes. Wide bounds unless set.
    CameraFollow& addRig(const std::function<void(CameraFollow&)>& setup = {}) {
        // The rig stays inactive while the component is added and configured, so it awakes at
        // setActive(true) below with its final fields.
        engine::SceneObject& rig = world.createObject("CameraRig");
        rig.setActive(false);
        rig.transform().setPosition({-40.0f, 9.0f, -9.0f});
        auto* follow = rig.addComponent<CameraFollow>();
        // World -x is on the right of the screen, so the left bound is the larger x and the right
        // bound the smaller. A test that needs real bounds overrides these in setup, which runs
        // afterwards.
        follow->MinLeft = 100.0f;
        follow->MaxRight = -100.0f;
        if (setup) setup(*follow);
        rig.setActive(true);
        return *follow;
    }

    void frame(double seconds = Frame) { world.frame(seconds); }
    static glm::vec3 at(const CameraFollow& follow) { return follow.transform().position(); }

    // The expected values rely on this step: it makes the damping fractions 0.15 and 0.1, so
    // another length would invalidate them.
    static constexpr double Frame = 0.05;
    engine::World world;
};

struct PlacementCase {
    const char* name;
    bool followZ;
    glm::vec3 expectedFirst;  // fighter at (5, 1, 3)
    glm::vec3 expectedNext;   // one 0.05 s frame after the fighter moved to (8, 1, -4)
};

void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, TheFirstFrameIsExactAndLaterOnesDamp) {
    const PlacementCase& c = GetParam();
    CameraWorld env;
    engine::SceneObject& fighter = env.addFighter({5, 1, 3});
    CameraFollow& follow = env.addRig([&](CameraFollow& f) { f.FollowZAxis = c.followZ; });
    env.frame();
    EXPECT_FALSE(follow.firstFrameActive);
    const glm::vec3 first = CameraWorld::at(follow);
    EXPECT_NEAR(first.x, c.expectedFirst.x, Near);
    EXPECT_NEAR(first.y, c.expectedFirst.y, Near);
    EXPECT_NEAR(first.z, c.expectedFirst.z, Near);

    // The move is +3 in x and -7 in z. One frame covers 15% of it: x goes from 5 to 5.45 and, when
    // depth is followed, z from 13 to 11.95.
    fighter.transform().setPosition({8, 1, -4});
    env.frame();
    const glm::vec3 next = CameraWorld::at(follow);
    EXPECT_NEAR(next.x, c.expectedNext.x, Near);
    EXPECT_NEAR(next.y, c.expectedNext.y, Near);
    EXPECT_NEAR(next.z, c.expectedNext.z, Near);
}

// Damping fractions per 0.05 s frame: x and z 3 * 0.05, y 2 * 0.05. The height is y - heightOffset (-2).
INSTANTIATE_TEST_SUITE_P(
    CameraFollow, Placement,
    ::testing::Values(PlacementCase{"FixedDepth", false, {5, 3, 10}, {5 + 3 * 0.15f, 3, 10}},
                      PlacementCase{"FollowedDepth", true, {5, 3, 13}, {5 + 3 * 0.15f, 3, 13 - 7 * 0.15f}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(CameraFollow, LaterFramesApproachTheFighterExponentially) {
    CameraWorld env;
    engine::SceneObject& fighter = env.addFighter({0, 0, 0});
    CameraFollow& follow = env.addRig();
    env.frame();
    fighter.transform().setPosition({10, 0, 0});
    float gap = 10.0f;
    for (int i = 0; i < 5; ++i) {
        env.frame();
        const float newGap = 10.0f - CameraWorld::at(follow).x;
        // The gaps run 10, 8.5, 7.225 and so on. Comparing with the measured previous gap keeps
        // rounding from adding up over the frames.
        EXPECT_NEAR(newGap, gap * (1.0f - 0.15f), Near);
        gap = newGap;
    }
}

struct BoundCase {
    const char* name;
    float fighterX;
    float expectedX;  // MaxRight -4 is the lower bound, MinLeft 6 the upper
};

void PrintTo(const BoundCase& c, std::ostream* out) { *out << c.name; }

class Bounds : public ::testing::TestWithParam<BoundCase> {};

TEST_P(Bounds, KeepTheCameraInsideTheLevel) {
    CameraWorld env;
    env.addFighter({GetParam().fighterX, 0, 0});
    CameraFollow& follow = env.addRig([](CameraFollow& f) {
        f.MinLeft = 6.0f;
        f.MaxRight = -4.0f;
    });
    // The bounds hold on the exact first placement too: one frame is enough to cut 9 to 6 and to
    // raise -7 to -4.
    env.frame();
    EXPECT_NEAR(CameraWorld::at(follow).x, GetParam().expectedX, Near);
}

INSTANTIATE_TEST_SUITE_P(CameraFollow, Bounds,
                         ::testing::Values(BoundCase{"Inside", 1.5f, 1.5f}, BoundCase{"PastTheLeftEnd", 9.0f, 6.0f},
                                           BoundCase{"PastTheRightEnd", -7.0f, -4.0f}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(CameraFollow, AWaveAreaRaisesTheRightBoundFromTheNextFrame) {
    CameraWorld env;
    env.addFighter({0, 0, 0});
    engine::SceneObject& area = env.world.createObject("WaveArea");
    area.transform().setPosition({2, 0, 0});
    auto* box = area.addComponent<engine::BoxCollider>();
    box->isTrigger = true;
    CameraFollow& follow = env.addRig([&](CameraFollow& f) {
        f.CurrentAreaCollider = box;
        f.AreaColliderViewOffset = 1.5f;
    });
    env.frame();
    EXPECT_NEAR(CameraWorld::at(follow).x, 0.0f, Near);  // the scene bounds, this once
    EXPECT_TRUE(follow.UseWaveAreaCollider);
    // The fighter stays at 0, so following alone would leave the camera there. The area's limit, 2
    // + 1.5, moves it to 3.5 in one frame, without damping.
    env.frame();
    EXPECT_NEAR(CameraWorld::at(follow).x, 3.5f, Near);  // area x + offset

    follow.CurrentAreaCollider.reset();  // the wave system clears the area
    // Once the area is cleared the camera goes back to the fighter by damping, not by a jump: 3.5
    // * 0.85 = 2.975.
    env.frame();
    EXPECT_NEAR(CameraWorld::at(follow).x, 3.5f * (1.0f - 0.15f), Near);
}

TEST(CameraFollow, LooksAlongMinusZPitchedDown) {
    CameraWorld env;
    env.addFighter({0, 0, 0});
    CameraFollow& follow = env.addRig();
    env.frame();
    const float pitch = 2.0f * std::atan(6.0f / 180.0f);
    EXPECT_NEAR(glm::degrees(pitch), 3.82f, 0.01f);
    // A pure pitch leaves no x part, so forward is (0, -sin, -cos), about (0, -0.067, -0.998).
    const glm::vec3 forward = follow.transform().forward();
    EXPECT_NEAR(forward.x, 0.0f, Near);
    EXPECT_NEAR(forward.y, -std::sin(pitch), Near);
    EXPECT_NEAR(forward.z, -std::cos(pitch), Near);
    EXPECT_NEAR(follow.transform().right().x, -1.0f, Near);  // world -x is on the right of the screen
}

TEST(CameraFollow, TheOffsetIsAddedOnceNotFedBackThroughTheDamping) {
    CameraWorld env;
    env.addFighter({5, 1, 0});
    CameraFollow& follow = env.addRig([](CameraFollow& f) { f.AdditionalOffset = {1.0f, 0.5f, -2.0f}; });
    // A hundred frames let any feedback settle where it shows: adding 1 to the damped x every
    // frame would end near 5 + 1 / 0.15, about 11.67, instead of 6. The expected position is the
    // plain target (5, 3, 10) plus the offset.
    for (int i = 0; i < 100; ++i) env.frame();
    const glm::vec3 at = CameraWorld::at(follow);
    EXPECT_NEAR(at.x, 6.0f, Near);
    EXPECT_NEAR(at.y, 3.5f, Near);
    EXPECT_NEAR(at.z, 8.0f, Near);
}

TEST(CameraFollow, TheVersusCameraSitsToOneSide) {
    CameraWorld env;
    env.addFighter({5, 0, 0});
    CameraFollow& follow = env.addRig([](CameraFollow& f) { f.ismultiplayercam = true; });
    env.frame();
    EXPECT_NEAR(CameraWorld::at(follow).x, 3.0f, Near);
}

TEST(CameraFollow, SeveralFightersAreAveragedOverThoseLeft) {
    CameraWorld env;
    engine::SceneObject& a = env.addFighter({2, 0, 0}, "A");
    engine::SceneObject& b = env.addFighter({6, 2, 0}, "B");
    CameraFollow& follow = env.addRig();
    env.frame();
    EXPECT_NEAR(CameraWorld::at(follow).x, 4.0f, Near);
    EXPECT_EQ(follow.MiddlePosition, glm::vec3(4, 1, 0));

    // The divisor has to follow the fighters still there: halving the remaining position would
    // give (1, 0, 0).
    env.world.destroy(b);
    env.frame();
    env.frame();
    EXPECT_EQ(follow.MiddlePosition, glm::vec3(2, 0, 0));

    // With none left the followed point is the origin, as for a single fighter that is gone.
    env.world.destroy(a);
    env.frame();
    env.frame();
    EXPECT_EQ(follow.MiddlePosition, glm::vec3(0.0f));
    // An average over no targets would be 0 / 0, and damping would carry the NaN into every later
    // position.
    EXPECT_TRUE(std::isfinite(CameraWorld::at(follow).x));
}

TEST(CameraFollow, WithoutTargetsNothingMovesUntilTheFirstFighterComes) {
    // The level places its fighter after the camera has started: the camera finds it when it appears.
    CameraWorld env;
    CameraFollow& follow = env.addRig();
    env.frame();
    env.frame();
    EXPECT_EQ(CameraWorld::at(follow), glm::vec3(-40, 9, -9));
    // Frames without a target must not use up the exact placement. If they did, the camera would
    // creep from -40 and reach just -40 + 41 * 0.15 = -33.85 when the fighter appears.
    EXPECT_TRUE(follow.firstFrameActive);

    engine::SceneObject& fighter = env.addFighter({1, 0, 0});
    env.frame();
    ASSERT_EQ(follow.targets.size(), 1u);
    EXPECT_EQ(follow.targets[0].get(), &fighter);
    EXPECT_NEAR(CameraWorld::at(follow).x, 1.0f, Near);  // the exact first placement
}

TEST(CameraFollow, ALaterFighterIsNotCollectedWhileATargetIsThere) {
    CameraWorld env;
    engine::SceneObject& first = env.addFighter({4, 0, 0}, "First");
    CameraFollow& follow = env.addRig();
    env.frame();
    // Tagged like the first, yet not picked up, because a target that still exists keeps the
    // camera from searching again.
    env.addFighter({20, 0, 0}, "Second");
    env.frame();
    ASSERT_EQ(follow.targets.size(), 1u);
    EXPECT_EQ(follow.targets[0].get(), &first);
}

struct ReviveCase {
    const char* name;
    bool raiseRespawn;  // the revive's event, or only the new fighter appearing
};

void PrintTo(const ReviveCase& c, std::ostream* out) { *out << c.name; }

class Revive : public ::testing::TestWithParam<ReviveCase> {};

TEST_P(Revive, TheRevivedFighterIsFollowed) {
    CameraWorld env;
    engine::SceneObject& fallen = env.addFighter({4, 0, 0}, "Fallen");
    // This bound gives the later drift a known end. From x = 4 towards 0 the camera would pass 1
    // within about ten frames, so after 60 it rests there and the check after the revive starts
    // from an exact number.
    CameraFollow& follow = env.addRig([](CameraFollow& f) { f.MaxRight = 1.0f; });
    env.frame();
    env.world.destroy(fallen);
    env.frame();
    // The fighter is gone: the camera drifts towards x = 0, held by the Right bound at 1.
    for (int i = 0; i < 60; ++i) env.frame();
    EXPECT_NEAR(CameraWorld::at(follow).x, 1.0f, Near);

    engine::SceneObject& revived = env.addFighter({20, 0, 0}, "Revived");
    // With the event, the targets are collected inside raise(), before any frame runs. Without it,
    // the next frame finds the new fighter because no target is left.
    if (GetParam().raiseRespawn) {
        LevelHooks::onrespawn.raise();
        ASSERT_EQ(follow.targets.size(), 1u);
        EXPECT_EQ(follow.targets[0].get(), &revived);
    }
    env.frame();
    ASSERT_EQ(follow.targets.size(), 1u);
    EXPECT_EQ(follow.targets[0].get(), &revived);
    EXPECT_NEAR(CameraWorld::at(follow).x, 1.0f + 19.0f * 0.15f, Near);  // damped, not placed
}

INSTANTIATE_TEST_SUITE_P(CameraFollow, Revive,
                         ::testing::Values(ReviveCase{"OnTheRespawnEvent", true},
                                           ReviveCase{"WhenItAppears", false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(CameraFollow, ADisabledCameraDoesNotListenToRespawns) {
    CameraWorld env;
    env.addFighter({4, 0, 0});
    CameraFollow& follow = env.addRig();
    env.frame();
    follow.setEnabled(false);
    env.addFighter({30, 0, 0}, "Another");
    // Two tagged fighters now exist, so a camera still listening would collect both. No frame runs
    // after the disabling, which leaves the event as the one possible trigger.
    LevelHooks::onrespawn.raise();
    EXPECT_EQ(follow.targets.size(), 1u);
}

}  // namespace
}  // namespace game

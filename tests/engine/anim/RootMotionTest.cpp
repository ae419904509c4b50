// Root motion: the clip's root movement accumulates frame by frame and across loops, is reported as deltas, and
// moves the animator's object when applyRootMotion is set, or goes to a handler that takes it over.

#include "AnimTestSupport.h"

namespace engine::testing {
namespace {

constexpr double Quarter = 0.25;

void expectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class RootMotion : public AnimatorTest {
protected:
    RootMotion() {
        // Two units forward per one-second loop.
        writeClip("Stride", R"({"length": 1, "loop": true,
            "rootMotion": [{"time": 0, "position": [0, 0, 0]}, {"time": 1, "position": [0, 0, 2]}]})");
        // A quarter turn left, once.
        writeClip("Turn", R"({"length": 1,
            "rootMotion": [{"time": 0, "rotation": [0, 0, 0]}, {"time": 1, "rotation": [0, 90, 0]}]})");
        writeController("Stride", R"({"states": [{"name": "Stride", "clip": "Stride"}], "defaultState": "Stride"})");
        writeController("Turn", R"({"states": [{"name": "Turn", "clip": "Turn"}], "defaultState": "Turn"})");
    }

    Animator& spawnApplying(const std::string& controller) {
        Animator& animator = spawnModel(controller);
        animator.applyRootMotion = true;
        return animator;
    }
};

TEST_F(RootMotion, AccumulatesAcrossFramesAndLoopsAndMovesTheObject) {
    Animator& animator = spawnApplying("Stride");

    frames(6, Quarter);

    expectNear(animator.transform().localPosition, {0, 0, 3});
    expectNear(animator.deltaPosition(), {0, 0, 0.5f});
}

TEST_F(RootMotion, OneFrameSpanningSeveralLoopsMovesByAllOfThem) {
    Animator& animator = spawnApplying("Stride");
    animator.speed = 8.0f;

    world_.frame(0.3);  // 2.4 loops

    expectNear(animator.transform().localPosition, {0, 0, 4.8f});
}

TEST_F(RootMotion, FollowsTheObjectsOwnTurnAndScale) {
    Animator& animator = spawnApplying("Stride");
    animator.transform().localRotation = yaw(90.0f);
    animator.transform().localScale = glm::vec3(2.0f);

    frames(2, Quarter);

    expectNear(animator.transform().localPosition, {2, 0, 0});
}

TEST_F(RootMotion, TurnsTheObject) {
    Animator& animator = spawnApplying("Turn");

    frames(2, Quarter);
    EXPECT_NEAR(yawDegrees(animator.transform().localRotation), 45.0f, 1e-3f);
    frames(4, Quarter);  // the clip has stopped at its end
    EXPECT_NEAR(yawDegrees(animator.transform().localRotation), 90.0f, 1e-3f);
    EXPECT_NEAR(yawDegrees(animator.deltaRotation()), 0.0f, 1e-3f);
}

struct SplitCase {
    const char* name;
    float speed;
    int frameCount;
    double seconds;
};

void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }

class FrameSplits : public RootMotion, public ::testing::WithParamInterface<SplitCase> {};

// Moving while turning: each frame's step is taken along the way the model faces by then, so the clip ends
// where its curve says however the frames cut it.
TEST_P(FrameSplits, EndWhereTheCurveSays) {
    writeClip("Arc", R"({"length": 1, "rootMotion": [{"time": 0, "position": [0, 0, 0], "rotation": [0, 0, 0]},
                                                    {"time": 1, "position": [1, 0, 1], "rotation": [0, 90, 0]}]})");
    writeController("Arc", R"({"states": [{"name": "Arc", "clip": "Arc"}], "defaultState": "Arc"})");
    Animator& animator = spawnApplying("Arc");
    animator.speed = GetParam().speed;

    frames(GetParam().frameCount, GetParam().seconds);

    expectNear(animator.transform().localPosition, {1, 0, 1});
    EXPECT_NEAR(yawDegrees(animator.transform().localRotation), 90.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Splits, FrameSplits,
                         ::testing::Values(SplitCase{"OneFrame", 4.0f, 1, 0.25},
                                           SplitCase{"EightFrames", 1.0f, 8, 0.125},
                                           SplitCase{"UnevenFrames", 1.0f, 7, 0.15}),
                         CaseName{});

TEST_F(RootMotion, WithoutApplyRootMotionOnlyTheDeltasAreReported) {
    Animator& animator = spawnModel("Stride");

    frames(2, Quarter);

    expectNear(animator.transform().localPosition, {0, 0, 0});
    expectNear(animator.deltaPosition(), {0, 0, 0.5f});
}

// A unit's logic hands the movement to its parent object, the unit, and leaves the model where it is.
TEST_F(RootMotion, AHandlerTakesItOver) {
    SceneObject& unit = world_.createObject("Unit");
    Animator& animator = spawnApplying("Stride");
    animator.object().setParent(&unit);
    animator.setRootMotionHandler([&unit](Animator& a) { unit.transform().localPosition += a.deltaPosition(); });

    frames(3, Quarter);

    expectNear(unit.transform().localPosition, {0, 0, 1.5f});
    expectNear(animator.transform().localPosition, {0, 0, 0});
}

TEST_F(RootMotion, NothingMovesAtTimeScaleZero) {
    Animator& animator = spawnApplying("Stride");
    world_.frame(Quarter);
    world_.time().setTimeScale(0.0f);

    frames(5, Quarter);

    expectNear(animator.transform().localPosition, {0, 0, 0.5f});
    expectNear(animator.deltaPosition(), {0, 0, 0});
}

}  // namespace
}  // namespace engine::testing

// Poses: bones take their interpolated keys, blends move them between the two states' poses by the blend
// weight, and only what the clips key is ever written.

#include "AnimTestSupport.h"

namespace engine::testing {
namespace {

// Clips with a few hand-written keys are played on small skeletons, and the bones' local
// transforms are compared with values worked out by hand. InterpolatedKeys follows one clip
// through time. Blends switches between two states, and its spawnBlending returns on the frame
// where the blend starts, so frames run afterwards measure the blend alone. Time moves in quarter
// seconds, which binary floating point holds exactly, so four steps make one second without drift.
constexpr double Quarter = 0.25;

// Compares each axis by itself, so a failure shows which one is off. The tolerance is absolute,
// which suits the small values used here.
void expectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

struct KeyCase {
    const char* name;
    // Steps of 0.25 s counted from spawning; the first already moves the clip to 0.25 s.
    int quarterFrames;
    glm::vec3 position;
    float yaw;
    glm::vec3 scale;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class InterpolatedKeys : public AnimatorTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(InterpolatedKeys, PoseTheBone) {
    // Each channel runs linearly over one second. At 0.25 s that gives x 0.25, y 0.5, a yaw of
    // 22.5 degrees and an x scale of 1 + 2 * 0.25 = 1.5.
    writeClip("Swing", R"({"length": 1, "bones": {"Hips/ArmL": [
        {"time": 0, "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1]},
        {"time": 1, "position": [1, 2, 0], "rotation": [0, 90, 0], "scale": [3, 1, 1]}]}})");
    writeController("Swing", R"({"states": [{"name": "Swing", "clip": "Swing"}], "defaultState": "Swing"})");
    Animator& animator = spawnModel("Swing", {"Hips/ArmL"});

    frames(GetParam().quarterFrames, Quarter);

    const Transform& arm = boneOf(animator, "Hips/ArmL");
    expectNear(arm.localPosition, GetParam().position);
    EXPECT_NEAR(yawDegrees(arm.localRotation), GetParam().yaw, 1e-3f);
    expectNear(arm.localScale, GetParam().scale);
}

// The clip does not loop, so at exactly 1 s it shows its last key rather than its first, and at
// 1.5 s it still holds it.
INSTANTIATE_TEST_SUITE_P(Times, InterpolatedKeys,
                         ::testing::Values(KeyCase{"AQuarterIn", 1, {0.25f, 0.5f, 0}, 22.5f, {1.5f, 1, 1}},
                                           KeyCase{"Halfway", 2, {0.5f, 1, 0}, 45, {2, 1, 1}},
                                           KeyCase{"AtTheLastKey", 4, {1, 2, 0}, 90, {3, 1, 1}},
                                           KeyCase{"PastTheEndOfAClipThatStops", 6, {1, 2, 0}, 90, {3, 1, 1}}),
                         CaseName{});

TEST_F(AnimatorTest, OnlyKeyedChannelsAndBonesAreWritten) {
    writeClip("Turn", R"({"length": 1, "loop": true, "bones": {"Hips/Spine": [
        {"time": 0, "rotation": [0, 0, 0]}, {"time": 1, "rotation": [0, 90, 0]}]}})");
    writeController("Turn", R"({"states": [{"name": "Turn", "clip": "Turn"}], "defaultState": "Turn"})");
    Animator& animator = spawnModel("Turn", {"Hips/Spine", "Hips/LegL"});
    Transform& spine = boneOf(animator, "Hips/Spine");
    Transform& leg = boneOf(animator, "Hips/LegL");
    Transform& hips = boneOf(animator, "Hips");
    // These poses differ from the defaults, so a stray write of a zero position, a unit scale or
    // no rotation would show.
    spine.localPosition = {0, 0.5f, 0};
    spine.localScale = glm::vec3(2.0f);
    leg.localRotation = yaw(10.0f);
    // Hips is on the path to the keyed bone but has no keys itself, so it must keep this position.
    hips.localPosition = {0, 1, 0};

    frames(2, Quarter);

    // Half of the one-second turn to 90 degrees.
    EXPECT_NEAR(yawDegrees(spine.localRotation), 45.0f, 1e-3f);
    expectNear(spine.localPosition, {0, 0.5f, 0});
    expectNear(spine.localScale, glm::vec3(2.0f));
    EXPECT_NEAR(yawDegrees(leg.localRotation), 10.0f, 1e-3f);
    expectNear(hips.localPosition, {0, 1, 0});
}

class Blends : public AnimatorTest {
protected:
    // A keys the arm at x 0, yaw 0; B at x 2, yaw 90 and also scales the head, which A leaves alone.
    Animator& spawnBlending(const std::string& duration) {
        writeClip("A", R"({"length": 1, "loop": true, "bones": {"Arm": [
            {"time": 0, "position": [0, 0, 0], "rotation": [0, 0, 0]}]}})");
        writeClip("B", R"({"length": 1, "loop": true, "bones": {
            "Arm": [{"time": 0, "position": [2, 0, 0], "rotation": [0, 90, 0]}],
            "Head": [{"time": 0, "scale": [3, 3, 3]}]}})");
        // The duration is pasted into the JSON as it is, so it must be the text of a number. Both
        // directions use it.
        writeController("AB", R"({
            "parameters": [{"name": "B", "type": "bool"}],
            "states": [{"name": "A", "clip": "A"}, {"name": "B", "clip": "B"}],
            "defaultState": "A",
            "transitions": [
                {"from": "A", "to": "B", "duration": )" + duration + R"(,
                 "conditions": [{"parameter": "B", "mode": "true"}]},
                {"from": "B", "to": "A", "duration": )" + duration + R"(,
                 "conditions": [{"parameter": "B", "mode": "false"}]}]})");
        Animator& animator = spawnModel("AB", {"Arm", "Head"});
        world_.frame(Quarter);
        animator.setBool("B", true);
        // This frame only takes the transition: the weight is still 0 when it ends.
        world_.frame(Quarter);  // the blend starts
        return animator;
    }
};

struct WeightCase {
    const char* name;
    int quarterFrames;  // into the one-second blend
    float weight;
};

void PrintTo(const WeightCase& c, std::ostream* out) { *out << c.name; }

class BlendWeights : public Blends, public ::testing::WithParamInterface<WeightCase> {};

TEST_P(BlendWeights, MoveBonesBetweenTheTwoPoses) {
    Animator& animator = spawnBlending("1");

    frames(GetParam().quarterFrames, Quarter);

    const float w = GetParam().weight;
    // At weight 1 the blend is over, and the animator must no longer report a transition.
    EXPECT_EQ(animator.isInTransition(), w < 1.0f);
    // Halfway, w is 0.5, so the arm is at x 1 with a yaw of 45 degrees, and the head has grown
    // from 1 to 2.
    expectNear(boneOf(animator, "Arm").localPosition, {2 * w, 0, 0});
    EXPECT_NEAR(yawDegrees(boneOf(animator, "Arm").localRotation), 90 * w, 1e-3f);
    // The head blends from its own pose (scale 1) since A does not key it.
    expectNear(boneOf(animator, "Head").localScale, glm::vec3(1 + 2 * w));
}

INSTANTIATE_TEST_SUITE_P(Weights, BlendWeights,
                         ::testing::Values(WeightCase{"AtTheStart", 0, 0.0f}, WeightCase{"AQuarter", 1, 0.25f},
                                           WeightCase{"Halfway", 2, 0.5f}, WeightCase{"Done", 4, 1.0f}),
                         CaseName{});

TEST_F(Blends, ABoneOnlyTheOutgoingStateKeysEasesBackToItsOwnPose) {
    Animator& animator = spawnBlending("1");
    // Finishes the first blend, so the way back starts from the full pose of B with the head at
    // scale 3.
    frames(4, Quarter);
    animator.setBool("B", false);
    world_.frame(Quarter);  // the blend back starts

    frames(2, Quarter);
    // Halfway from 3 back to 1.
    expectNear(boneOf(animator, "Head").localScale, glm::vec3(2.0f));
    frames(2, Quarter);
    // The bone held 3 in the meantime, so its own scale of 1 must have been kept from before B
    // wrote to it.
    expectNear(boneOf(animator, "Head").localScale, glm::vec3(1.0f));
    EXPECT_FALSE(animator.isInTransition());
}

TEST_F(AnimatorTest, AMissingBoneIsReportedOnceAndPosedOnceItExists) {
    writeClip("Wave", R"({"length": 1, "loop": true, "bones": {"Hips/ArmL": [{"time": 0, "position": [0, 3, 0]}]}})");
    writeController("Wave", R"({"states": [{"name": "Wave", "clip": "Wave"}], "defaultState": "Wave"})");
    LogCapture log;
    // Only the parent exists, so the clip's path cannot be resolved yet.
    Animator& animator = spawnModel("Wave", {"Hips"});
    frames(3, Quarter);
    EXPECT_EQ(log.count(log::Level::Warning, {"/Model", "Hips/ArmL"}), 1) << log.dump();

    // The bone appears while the clip is playing, and the next frame must pose it without the
    // controller being set again.
    SceneObject& arm = addBone(animator.object(), "Hips/ArmL");
    world_.frame(Quarter);
    expectNear(arm.transform().localPosition, {0, 3, 0});

    world_.destroy(arm);
    // A frame runs while the bone is gone, so the animator must not go on writing to the destroyed
    // object. The new bone under the same path then has to be found afresh.
    world_.frame(Quarter);
    SceneObject& newArm = addBone(animator.object(), "Hips/ArmL");
    world_.frame(Quarter);
    expectNear(newArm.transform().localPosition, {0, 3, 0});
}

}  // namespace
}  // namespace engine::testing

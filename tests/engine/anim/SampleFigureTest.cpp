// The shipped animation content: every file reads cleanly, and the sample figure breathes while idle and
// swings its legs against each other while the bool "Walk" is set.

#include "AnimTestSupport.h"

#include "engine/anim/AnimationLibrary.h"

namespace engine::testing {
namespace {

const std::vector<std::string> FigureBones = {"Hips",          "Hips/Spine", "Hips/Spine/Head", "Hips/Spine/ArmL",
                                              "Hips/Spine/ArmR", "Hips/LegL", "Hips/LegR"};

// The angle of a bone's rotation about x, in degrees.
float pitchDegrees(const Transform& bone) { return glm::degrees(glm::pitch(bone.localRotation)); }

TEST(ShippedAnimations, EveryFileReads) {
    AnimationLibrary library(BRAWLER_CONTENT_DIR);
    EXPECT_NO_THROW(library.loadAll());
}

class SampleFigure : public ::testing::Test {
protected:
    SampleFigure() { registerAnimationTypes(world_.types()); }

    Animator& spawnFigure() {
        SceneObject& model = world_.createObject("Figure");
        for (const std::string& path : FigureBones) {
            const std::size_t slash = path.rfind('/');
            SceneObject* parent = slash == std::string::npos ? &model : model.find(path.substr(0, slash));
            world_.createObject(path.substr(slash + 1), parent);
        }
        Animator& animator = *model.addComponent<Animator>();
        animator.setController("Figure");
        return animator;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) world_.frame(1.0 / 60.0);
    }

    World world_{BRAWLER_CONTENT_DIR};
    AnimationSystem system_{world_};
};

TEST_F(SampleFigure, WalksWhileWalkIsSetAndIdlesOtherwise) {
    LogCapture log;
    Animator& animator = spawnFigure();
    frames(45);
    EXPECT_TRUE(animator.currentStateInfo().isName("Idle"));
    EXPECT_NE(animator.object().find("Hips/Spine")->transform().localScale, glm::vec3(1.0f));  // breathing

    animator.setBool("Walk", true);
    frames(30);  // past the blend, half a stride in
    EXPECT_TRUE(animator.currentStateInfo().isName("Walk"));
    const Transform& left = animator.object().find("Hips/LegL")->transform();
    const Transform& right = animator.object().find("Hips/LegR")->transform();
    EXPECT_GT(std::abs(pitchDegrees(left)), 10.0f);
    EXPECT_NEAR(pitchDegrees(left), -pitchDegrees(right), 1e-3f);

    animator.setBool("Walk", false);
    frames(30);
    EXPECT_TRUE(animator.currentStateInfo().isName("Idle"));
    EXPECT_NEAR(pitchDegrees(left), 0.0f, 1e-3f);
    EXPECT_EQ(log.count(log::Level::Warning, {}), 0) << log.dump();
    EXPECT_EQ(log.count(log::Level::Error, {}), 0) << log.dump();
}

}  // namespace
}  // namespace engine::testing

// The toggle holds an animator's bool, flips it on request or on its own beat, and drives the sample figure
// from idle to walk and back.

#include "AnimTestSupport.h"

#include "engine/anim/AnimatorParameterToggle.h"

namespace engine::testing {
namespace {

class ToggleTest : public ::testing::Test {
protected:
    ToggleTest() { registerAnimationTypes(world_.types()); }

    // The sample figure's bones under a model with an Animator on "Figure".
    Animator& spawnFigure(const std::string& name) {
        SceneObject& model = world_.createObject(name);
        SceneObject& hips = world_.createObject("Hips", &model);
        SceneObject& spine = world_.createObject("Spine", &hips);
        for (const char* limb : {"Head", "ArmL", "ArmR"}) world_.createObject(limb, &spine);
        for (const char* leg : {"LegL", "LegR"}) world_.createObject(leg, &hips);
        Animator& animator = *model.addComponent<Animator>();
        animator.setController("Figure");
        return animator;
    }
    AnimatorParameterToggle& addToggle(SceneObject& on, float interval) {
        auto* toggle = on.addComponent<AnimatorParameterToggle>();
        toggle->parameter = "Walk";
        toggle->intervalSeconds = interval;
        return *toggle;
    }
    void seconds(double duration) {
        for (int i = 0; i < static_cast<int>(duration * 60.0 + 0.5); ++i) world_.frame(1.0 / 60.0);
    }

    LogCapture log_;
    World world_{BRAWLER_CONTENT_DIR};
    AnimationSystem system_{world_};
};

TEST_F(ToggleTest, FlipsOnItsOwnBeatSoTheFigureIdlesThenWalks) {
    Animator& figure = spawnFigure("Figure");
    AnimatorParameterToggle& toggle = addToggle(figure.object(), 1.5f);
    seconds(1.0);
    EXPECT_FALSE(toggle.value);
    EXPECT_TRUE(figure.currentStateInfo().isName("Idle"));
    seconds(1.0);  // flipped at 1.5 s, past the blend by 2 s
    EXPECT_TRUE(toggle.value);
    EXPECT_TRUE(figure.getBool("Walk"));
    EXPECT_TRUE(figure.currentStateInfo().isName("Walk"));
    seconds(1.5);  // flipped back at 3 s
    EXPECT_FALSE(toggle.value);
    EXPECT_TRUE(figure.currentStateInfo().isName("Idle"));
    EXPECT_EQ(log_.count(log::Level::Error, {}), 0);
}

TEST_F(ToggleTest, ToggleFlipsAtOnceAndDrivesTheAnimatorItNames) {
    Animator& figure = spawnFigure("Figure");
    AnimatorParameterToggle& toggle = addToggle(world_.createObject("Button"), 0.0f);
    toggle.animator = &figure;
    seconds(0.5);
    EXPECT_FALSE(figure.getBool("Walk"));
    ASSERT_TRUE(toggle.callOperation("Toggle"));  // as a button's binding calls it
    EXPECT_TRUE(figure.getBool("Walk"));
    seconds(5.0);  // without an interval it stays
    EXPECT_TRUE(figure.getBool("Walk"));
    toggle.Toggle();
    EXPECT_FALSE(figure.getBool("Walk"));
}

TEST_F(ToggleTest, WithoutAnAnimatorItSaysSo) {
    addToggle(world_.createObject("Lonely"), 1.0f);
    seconds(0.1);
    EXPECT_EQ(log_.count(log::Level::Error, {"AnimatorParameterToggle", "/Lonely", "no animator"}), 1);
}

}  // namespace
}  // namespace engine::testing

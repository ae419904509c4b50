// The shipped level pauses when the window loses the focus during play, as its pause control would, and leaves
// alone a level whose time stands still already (the objective panel up, the pause panel up).

#include "LevelEndScene.h"

namespace game::testing {
namespace {

constexpr const char* PausePanel = "/Canvas/PausePanel";

class PauseOnFocusLossScene : public LevelEndScene {
protected:
    void loseFocus() {
        env.world.input().focusLost();
        env.world.frame(LevelTestWorld::Frame);
    }
};

TEST_F(PauseOnFocusLossScene, LosingTheFocusInPlayOpensThePausePanel) {
    start(0, {0, 1, 1, 0, 0});
    ASSERT_FALSE(visible(PausePanel));
    ASSERT_GT(env.world.time().timeScale(), 0.0f);
    loseFocus();
    EXPECT_TRUE(visible(PausePanel));
    EXPECT_EQ(env.world.time().timeScale(), 0.0f);
    EXPECT_TRUE(env.log.problems.empty()) << env.log.dump();

    click("/Canvas/PausePanel/Frame/ResumeButton");
    EXPECT_FALSE(visible(PausePanel));
    env.run(0.5);
    EXPECT_FALSE(visible(PausePanel)) << "a lost focus pauses once, not on every later frame";
}

TEST_F(PauseOnFocusLossScene, ALevelNotInPlayIsLeftAsItIs) {
    env.start("01_Game", 0, {0, 1, 1, 0, 0});
    ASSERT_EQ(env.loadError, "");
    env.run(0.1);  // the objective panel is up and time stands still until it is passed
    ASSERT_EQ(env.world.time().timeScale(), 0.0f);
    loseFocus();
    EXPECT_FALSE(visible(PausePanel));
}

}  // namespace
}  // namespace game::testing

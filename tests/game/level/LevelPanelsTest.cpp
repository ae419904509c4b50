// The level-end panels' parts: the title colour that runs through its gradient in game time. (The panels'
// rewarded videos are tested with the rewards that pay them, tests/game/rewards/LevelRewardedVideoTest.cpp.)

#include "LevelEndScene.h"

#include "game/level/ColorGradient.h"
#include "game/level/GameOverScrn.h"

namespace game::testing {
namespace {

TEST(ColorGradientTest, BlendsBetweenNeighbouringKeysAndHoldsBeyondThem) {
    ColorGradient gradient;
    gradient.colorKeys = {{1.0f, {0, 0, 1, 1}}, {0.0f, {1, 0, 0, 1}}, {0.5f, {0, 1, 0, 1}}};  // in any order
    const std::pair<float, glm::vec4> cases[] = {
        {-1.0f, {1, 0, 0, 1}}, {0.0f, {1, 0, 0, 1}},  {0.25f, {0.5f, 0.5f, 0, 1}}, {0.5f, {0, 1, 0, 1}},
        {0.75f, {0, 0.5f, 0.5f, 1}}, {1.0f, {0, 0, 1, 1}}, {2.0f, {0, 0, 1, 1}}};
    for (const auto& [t, expected] : cases) {
        SCOPED_TRACE(t);
        const glm::vec4 got = gradient.evaluate(t);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], expected[i], 1e-5f);
    }
    EXPECT_EQ(ColorGradient{}.evaluate(0.3f), glm::vec4(1.0f));
}

TEST(GameOverScrnTest, PingPongFoldsTimeBackAndForth) {
    const std::pair<float, float> cases[] = {{0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {1.25f, 0.75f},
                                             {2.0f, 0.0f}, {2.25f, 0.25f}, {3.5f, 0.5f}};
    for (const auto& [t, folded] : cases) EXPECT_NEAR(GameOverScrn::pingPong(t), folded, 1e-5f) << t;
}

class LevelPanels : public LevelEndScene {};

TEST_F(LevelPanels, TheFailTitleRunsThroughItsColoursOnlyWhileTimeRuns) {
    start(0, {0, 1, 1, 0, 0});
    env.manager().levelfail();
    env.run(0.1);
    const engine::Text& title = *env.at(std::string(Fail) + "/Frame/Title").getComponent<engine::Text>();
    const GameOverScrn& cycling = *env.at(Fail).getComponent<GameOverScrn>();
    const auto expected = [&] {
        return cycling.ColorTransition.evaluate(
            GameOverScrn::pingPong(static_cast<float>(env.world.time().time()) * cycling.speed));
    };
    EXPECT_EQ(title.color, expected());
    const glm::vec4 earlier = title.color;
    env.run(0.3);
    EXPECT_EQ(title.color, expected());
    EXPECT_NE(title.color, earlier);
    env.world.time().setTimeScale(0.0f);
    const glm::vec4 frozen = title.color;
    env.run(0.5);
    EXPECT_EQ(title.color, frozen);
}

}  // namespace
}  // namespace game::testing

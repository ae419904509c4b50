// The level-end panels' parts: the title colour that runs through its gradient in game time, and the rewarded
// videos whose reward codes reach the manager only once a video has been watched to its end.

#include "LevelEndScene.h"

#include "game/level/ColorGradient.h"
#include "game/level/GameOverScrn.h"
#include "game/level/LevelRewardedAd.h"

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

struct RewardCodeCase {
    const char* name;
    int code;
    bool afterAWin;    // else after a fall, with the revive offered
    int prizeFactor;   // the win's prize afterwards, as a multiple of the prize paid; 0 after a fall
    bool revives;
};
void PrintTo(const RewardCodeCase& c, std::ostream* out) { *out << c.name; }

class RewardCodes : public LevelPanels, public ::testing::WithParamInterface<RewardCodeCase> {};

TEST_P(RewardCodes, ReachTheManagerOnceTheVideoIsWatched) {
    const RewardCodeCase& c = GetParam();
    start(0, {0, 1, 1, 0, 0});
    int prize = 0;
    if (c.afterAWin) {
        winAndOpenPanel();
        prize = env.manager().totalReward;
    } else {
        fighter().getComponent<HealthSystem>()->SubstractHealth(10000.0f);
        env.run(3.05);
        env.manager().showrevivepanel();
        ASSERT_FALSE(env.manager().instantiatedPlayer);
    }
    const int before = coins();
    LevelRewardedAd::instance->ShowRewardedAd(c.code);
    env.run(3.0);
    EXPECT_EQ(coins(), before);  // nothing before the video's end
    env.run(2.3);
    ASSERT_EQ(env.networks.close(), engine::AdScreenResult::Closed);
    env.run(1.2);
    if (c.afterAWin) {
        EXPECT_EQ(env.manager().totalReward, c.prizeFactor * prize);
        EXPECT_EQ(coins(), before + (c.prizeFactor - 1) * prize);
    } else {
        EXPECT_EQ(coins(), before);
    }
    EXPECT_EQ(static_cast<bool>(env.manager().instantiatedPlayer), c.revives);
}

INSTANTIATE_TEST_SUITE_P(Codes, RewardCodes,
                         ::testing::Values(RewardCodeCase{"DoublePrize", 1, true, 2, true},
                                           RewardCodeCase{"TriplePrize", 2, true, 3, true},
                                           RewardCodeCase{"NothingForCodeThree", 3, true, 1, true},
                                           RewardCodeCase{"FreeCoinsAreNotTheLevels", 0, true, 1, true},
                                           RewardCodeCase{"Revive", 4, false, 0, true},
                                           RewardCodeCase{"FreeSpinIsNotTheLevels", 5, false, 0, false}),
                         CaseName{});

}  // namespace
}  // namespace game::testing

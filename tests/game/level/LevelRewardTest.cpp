// The prize arithmetic of a won level: the health score against the fighter's maximum, the coins paid and the
// star thresholds, including the edges of each star band.

#include "game/level/LevelReward.h"

#include <ostream>
#include <gtest/gtest.h>

namespace game::levelreward {
namespace {

struct RewardCase {
    const char* name;
    float healthShare;  // of the maximum
    int prize;
    int coinsPicked;
    float score;
    int total;
    int stars;
};
void PrintTo(const RewardCase& c, std::ostream* out) { *out << c.name; }

class LevelReward : public ::testing::TestWithParam<RewardCase> {};

TEST_P(LevelReward, ScoresPaysAndStars) {
    const RewardCase& c = GetParam();
    const float maxHp = 240.0f;
    const float score = healthScore(c.healthShare * maxHp, maxHp);
    EXPECT_NEAR(score, c.score, 1e-3f);
    EXPECT_EQ(totalReward(c.prize, coinBonus(c.coinsPicked), score), c.total);
    EXPECT_EQ(starCount(score), c.stars);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelReward,
    ::testing::Values(RewardCase{"HalfHealthThreeCoins", 0.5f, 100, 3, 100.0f, 230, 3},
                      RewardCase{"ThirtyFivePercent", 0.35f, 100, 0, 70.0f, 170, 2},
                      RewardCase{"TwentyFivePercent", 0.25f, 100, 0, 50.0f, 150, 1},
                      RewardCase{"FullHealth", 1.0f, 80, 0, 200.0f, 280, 3},
                      RewardCase{"ExactlyEighty", 0.4f, 0, 0, 80.0f, 80, 3},
                      RewardCase{"JustBelowEighty", 0.3995f, 0, 0, 79.9f, 79, 2},
                      RewardCase{"ExactlySixty", 0.3f, 0, 0, 60.0f, 60, 2},
                      RewardCase{"JustBelowSixty", 0.2995f, 0, 0, 59.9f, 59, 1},
                      RewardCase{"NoHealthLeftStillOneStar", 0.0f, 100, 2, 0.0f, 120, 1},
                      RewardCase{"FractionOfTheScoreDropped", 0.4999f, 100, 0, 99.98f, 199, 3}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(LevelRewardScore, AMaximumOfNothingScoresNothingRatherThanDividingByZero) {
    EXPECT_EQ(healthScore(50.0f, 0.0f), 0.0f);
    EXPECT_EQ(healthScore(50.0f, -5.0f), 0.0f);
    EXPECT_EQ(starCount(healthScore(50.0f, 0.0f)), 1);
}

}  // namespace
}  // namespace game::levelreward

// The level's rewarded videos in the shipped level scene: each code the level's panels send pays only when
// network A reports the reward earned; a video skipped, or none to show, pays nothing and shows its notice.
// Checked against the store.

#include "game/level/LevelEndScene.h"

#include "game/ads/RewardedVideos.h"

namespace game::testing {
namespace {

enum class Stage { Won, Fallen, Failed };  // the complete panel, the revive offer, the fail panel
enum class Outcome { Watched, Skipped, NoAd };

struct VideoCase {
    const char* name;
    int code;
    Stage stage;
    Outcome outcome;
    int prizeFactor;       // the prize on the panel afterwards, as a multiple of the one paid
    bool fighterStands;    // a live fighter afterwards
    const char* notice;    // the result panel shown, or nullptr
};
void PrintTo(const VideoCase& c, std::ostream* out) { *out << c.name; }

class LevelRewardedVideo : public LevelEndScene, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(LevelRewardedVideo, PaysOnlyWhenTheRewardIsEarned) {
    const VideoCase& c = GetParam();
    // Offline, every load of the video fails: a press finds none to show.
    if (c.outcome == Outcome::NoAd) env.device.reachable = engine::Reachability::NotReachable;
    start(0, {0, 1, 1, 0, 0});
    int prize = 0;
    if (c.stage == Stage::Won) {
        winAndOpenPanel();
        prize = env.manager().totalReward;
    } else {
        fighter().getComponent<HealthSystem>()->SubstractHealth(10000.0f);
        env.run(3.05);
        env.manager().showrevivepanel();
        ASSERT_FALSE(env.manager().instantiatedPlayer);
        if (c.stage == Stage::Failed) {
            env.manager().levelfail();
            env.run(0.1);
            ASSERT_EQ(env.networks.close(), engine::AdScreenResult::Closed);  // the fail panel's interstitial
            prize = env.manager().lvlfailprize;
            ASSERT_GT(prize, 0);
        }
    }
    const int before = coins();
    ASSERT_NE(RewardedVideos::current(), nullptr);
    RewardedVideos::current()->ShowRewardedAd(c.code);
    if (c.outcome == Outcome::Watched) {
        env.run(3.0);
        EXPECT_EQ(coins(), before);  // nothing before the video's end
        env.run(2.3);
        ASSERT_EQ(env.networks.close(), engine::AdScreenResult::Closed);
    } else if (c.outcome == Outcome::Skipped) {
        env.run(1.0);
        ASSERT_EQ(env.networks.skip(), engine::AdScreenResult::Closed);
    }
    env.run(0.1);
    for (const char* panel : {"Reward", "Skipped", "Failed"}) {
        const bool expected = c.notice && std::string(c.notice) == panel;
        EXPECT_EQ(visible(std::string("/Canvas/RewardAdPanels/") + panel), expected) << panel;
    }
    env.run(1.2);  // the multiplied prize is paid 1 s after the reward
    EXPECT_EQ(coins(), before + (c.prizeFactor - 1) * prize);
    if (c.stage == Stage::Won) {
        EXPECT_EQ(env.manager().totalReward, c.prizeFactor * prize);
    } else if (c.stage == Stage::Failed) {
        EXPECT_EQ(env.manager().lvlfailprize, c.prizeFactor * prize);
    }
    EXPECT_EQ(static_cast<bool>(env.manager().instantiatedPlayer), c.fighterStands);
    EXPECT_EQ(env.manager().isgamefailed, c.stage != Stage::Won && !c.fighterStands);
}

using O = Outcome;
using S = Stage;
INSTANTIATE_TEST_SUITE_P(
    Codes, LevelRewardedVideo,
    ::testing::Values(VideoCase{"DoublePrizeWatched", 1, S::Won, O::Watched, 2, true, nullptr},
                      VideoCase{"DoublePrizeSkipped", 1, S::Won, O::Skipped, 1, true, "Skipped"},
                      VideoCase{"DoublePrizeNoAd", 1, S::Won, O::NoAd, 1, true, "Failed"},
                      VideoCase{"TriplePrizeWatched", 2, S::Won, O::Watched, 3, true, nullptr},
                      VideoCase{"TriplePrizeSkipped", 2, S::Won, O::Skipped, 1, true, "Skipped"},
                      VideoCase{"TriplePrizeNoAd", 2, S::Won, O::NoAd, 1, true, "Failed"},
                      VideoCase{"DoubleFailPrizeWatched", 1, S::Failed, O::Watched, 2, false, nullptr},
                      VideoCase{"DoubleFailPrizeSkipped", 1, S::Failed, O::Skipped, 1, false, "Skipped"},
                      VideoCase{"ReviveWatched", 4, S::Fallen, O::Watched, 1, true, nullptr},
                      VideoCase{"ReviveSkipped", 4, S::Fallen, O::Skipped, 1, false, "Skipped"},
                      VideoCase{"ReviveNoAd", 4, S::Fallen, O::NoAd, 1, false, "Failed"},
                      VideoCase{"NothingForCodeThree", 3, S::Won, O::Watched, 1, true, nullptr},
                      VideoCase{"NoWheelToSpinInTheLevel", 5, S::Fallen, O::Watched, 1, false, nullptr}),
    CaseName{});

}  // namespace
}  // namespace game::testing

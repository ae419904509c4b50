// The menu's rewarded videos: each reward code pays only when network A reports the reward earned; a video
// skipped, failing to load or not loaded yet pays nothing and shows its notice. Checked against the store.

#include "game/menu/MenuTestWorld.h"

#include "game/rewards/RewardedAdManager.h"
#include "game/rewards/SpinWheel.h"

namespace game::testing {
namespace {

enum class Outcome { Watched, Skipped, LoadFails };

struct AdCase {
    const char* name;
    int code;
    Outcome outcome;
    int coinsAfter;        // from 500
    bool wheelTurns;
    const char* notice;    // the result panel shown, or nullptr
};

class RewardCodes : public ::testing::TestWithParam<AdCase> {};

TEST_P(RewardCodes, PayOnlyWhenTheRewardIsEarned) {
    const AdCase& c = GetParam();
    engine::AdSettings settings = engine::AdSettings::defaults();
    if (c.outcome == Outcome::LoadFails) settings.rewardedA.failureMessage = "No fill";
    MenuTestWorld env;
    engine::SimulatedAdNetworks networks{settings, env.device};
    engine::AdNetworks::install(env.world, networks);
    env.openMenu();
    env.at("/Canvas/SpinWheel").setActive(true);  // where the video-spin button is
    env.run(1.0);  // the first video has loaded (or failed to)
    ASSERT_EQ(env.coins(), 500);
    env.component<RewardedAdManager>("/RewardAds").ShowRewardedAd(c.code);
    env.world.frame(MenuTestWorld::Frame);
    if (c.outcome == Outcome::Watched) {
        env.run(5.5);
        networks.close();
    } else if (c.outcome == Outcome::Skipped) {
        env.run(1.0);
        networks.skip();
    }
    env.run(0.1);
    EXPECT_EQ(env.coins(), c.coinsAfter);
    EXPECT_FALSE(env.world.store().hasKey("hasFreeSpin") && env.world.store().getInt("hasFreeSpin") > 0);
    EXPECT_EQ(env.component<SpinWheel>("/Canvas/SpinWheel/Frame/Wheel").isSpinning(), c.wheelTurns);
    for (const char* panel : {"Reward", "Skipped", "Failed"}) {
        const bool expected = c.notice && std::string(c.notice) == panel;
        EXPECT_EQ(env.shown(std::string("/Canvas/RewardAdPanels/") + panel), expected) << panel;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Menu, RewardCodes,
    ::testing::Values(AdCase{"FreeCoinsWatched", 0, Outcome::Watched, 1000, false, "Reward"},
                      AdCase{"FreeCoinsSkipped", 0, Outcome::Skipped, 500, false, "Skipped"},
                      AdCase{"FreeCoinsNoAd", 0, Outcome::LoadFails, 500, false, "Failed"},
                      AdCase{"NothingWatched", 3, Outcome::Watched, 500, false, nullptr},
                      AdCase{"UnknownCodeWatched", 9, Outcome::Watched, 500, false, nullptr},
                      AdCase{"DoubleWithoutALevel", 1, Outcome::Watched, 500, false, nullptr},
                      AdCase{"FreeSpinWatched", 5, Outcome::Watched, 500, true, nullptr},
                      AdCase{"FreeSpinSkipped", 5, Outcome::Skipped, 500, false, "Skipped"},
                      AdCase{"FreeSpinNoAd", 5, Outcome::LoadFails, 500, false, "Failed"}),
    CaseName{});

}  // namespace
}  // namespace game::testing

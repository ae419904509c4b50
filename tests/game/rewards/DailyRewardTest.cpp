// The calendar in the menu scene: the device clock decides, each claim opens the chest with the day's coins
// and records the day and time, flushed at once; the chest counts up and pays into the store, and the top bar's
// coin label shows the new balance.

#include "game/menu/MenuTestWorld.h"

#include "engine/core/Clock.h"
#include "engine/ui/Outline.h"
#include "game/rewards/DailyRewardManager.h"
#include "game/rewards/RewardBox.h"

namespace game::testing {
namespace {

constexpr const char* Daily = "/Canvas/DailyReward";
constexpr const char* Claim = "/Canvas/DailyReward/Frame/Claim";
constexpr const char* Chest = "/Canvas/RewardChest";
constexpr const char* Counter = "/Canvas/RewardChest/Frame/Counter";
constexpr const char* Ok = "/Canvas/RewardChest/Frame/Ok";
// Indexed by the zero-based day that the store keeps in lastReward, so the tile labelled 7 pays
// DayCoins[6].
const int DayCoins[] = {100, 150, 200, 300, 400, 600, 1000};

class Calendar : public ::testing::Test {
protected:
    // The clock is replaced before the menu opens, so the calendar's first look already sees the
    // test's date. The short run lets it evaluate the store before the test body starts.
    Calendar() {
        env.world.setClock(clock);
        env.openMenu();
        env.at(Daily).setActive(true);
        env.run(0.1);
    }

    engine::DateTime now() const { return clock.now(); }
    // day is zero-based. part is empty for the tile itself, or a child path with its leading
    // slash, such as "/Lock".
    std::string tile(int day, const char* part) const {
        return std::string(Daily) + "/Frame/Tiles/Day" + std::to_string(day) + part;
    }

    // Claims the day on offer and closes the chest once it has paid; the values the counter showed.
    std::vector<std::string> claimAndCollect() {
        env.press(Claim);
        std::vector<std::string> shown;
        // Reads the counter before each frame and keeps a value only when it changes. The loop
        // stops as soon as OK is visible, so a value appearing in that same frame would be missed;
        // the last amount has to be shown before the button. The 600 frames keep a stuck chest
        // from hanging the test.
        for (int frame = 0; frame < 600 && !env.shown(Ok); ++frame) {
            const std::string value = env.textOf(Counter);
            if (env.shown(Counter) && !value.empty() && (shown.empty() || shown.back() != value)) shown.push_back(value);
            env.world.frame(MenuTestWorld::Frame);
        }
        // Not an ASSERT, since those need a function that returns void and this one returns the
        // values.
        EXPECT_TRUE(env.shown(Ok)) << "the chest never offered its OK button";
        env.press(Ok);
        return shown;
    }

    // The scene uses the store and the clock, so both are declared before it: they are built first
    // and destroyed after it.
    engine::ProgressStore store{std::make_unique<engine::MemoryBackend>()};
    engine::ManualClock clock{*engine::DateTime::parse("2026/03/01 10:00:00")};
    MenuTestWorld env{&store};
};

TEST_F(Calendar, AFirstLaunchOffersDayOneAndRecordsNothingButTheEmptyStreak) {
    // The fallback of 99 tells a stored -1 from a missing key, which would also read as "nothing
    // claimed" with a fallback of -1.
    EXPECT_EQ(store.getInt("lastReward", 99), -1);
    EXPECT_FALSE(store.hasKey("lastRewardTime"));
    EXPECT_FALSE(store.hasPendingChanges()) << "the empty streak is flushed at once";
    EXPECT_TRUE(env.shown(Claim));
    const engine::Outline& outline = env.component<engine::Outline>(tile(0, ""));
    EXPECT_FLOAT_EQ(outline.effectDistance.x, -3.0f) << "day 1 is framed as the one to claim";
    EXPECT_FALSE(env.shown(tile(0, "/Lock")));
    for (int day = 1; day < 7; ++day) EXPECT_TRUE(env.shown(tile(day, "/Lock"))) << day;
    EXPECT_EQ(env.textOf(tile(6, "/DayNumber")), "7");
    EXPECT_EQ(env.textOf(tile(6, "/Coins")), "+1000");
}

TEST_F(Calendar, AClaimPaysTheDayThroughTheChestAndLocksUntilTheNextDay) {
    const int before = env.coins();
    const std::vector<std::string> shown = claimAndCollect();
    // Tens run to 90, where 10 are left and the step becomes 1.
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "91", "92",
                                                "93", "94", "95", "96", "97", "98", "99", "100"}));
    EXPECT_EQ(env.coins(), before + DayCoins[0]);
    EXPECT_EQ(env.textOf("/Canvas/TopBar/CoinPill/Coins"), std::to_string(before + DayCoins[0]));
    EXPECT_EQ(store.getInt("lastReward"), 0);
    EXPECT_EQ(store.getString("lastRewardTime"), "2026/03/01 10:00:00");
    EXPECT_FALSE(store.hasPendingChanges()) << "the claim and the chest's payment are flushed at once";
    EXPECT_FALSE(env.shown(Chest));
    env.run(0.1);
    EXPECT_FALSE(env.shown(Claim));
    EXPECT_TRUE(env.shown(tile(0, "/Tick")));
    // The manual clock stands still while frames run, so the claim was made at exactly 10:00:00.
    // This is 10 h 0 m 1 s later, and the second time below is exactly 24 h later.
    clock.set(*engine::DateTime::parse("2026/03/01 20:00:01"));
    env.run(0.05);
    EXPECT_EQ(env.textOf(std::string(Daily) + "/Frame/NextReward/Countdown"), "13 H 59 m 59 s ");
    clock.set(*engine::DateTime::parse("2026/03/02 10:00:00"));
    env.run(0.05);
    EXPECT_TRUE(env.shown(Claim));
    EXPECT_FLOAT_EQ(env.component<engine::Outline>(tile(1, "")).effectDistance.x, -3.0f);
}

TEST_F(Calendar, DaySevenIsFollowedByDayOne) {
    // Day index 5 was claimed 25 h before the fixture's clock, which puts index 6 on offer. The
    // values are written behind the open calendar, and the run that follows lets it pick them up.
    store.setInt("lastReward", 5);
    store.setString("lastRewardTime", "2026/02/28 09:00:00");
    env.run(0.05);
    const int before = env.coins();
    claimAndCollect();
    EXPECT_EQ(env.coins(), before + DayCoins[6]);
    EXPECT_EQ(store.getInt("lastReward"), 6);
    // Exactly 24 h after the claim, enough to unlock the next day; index 6 then wraps round to 0.
    clock.advance(86400.0);
    env.run(0.05);
    claimAndCollect();
    EXPECT_EQ(env.coins(), before + DayCoins[6] + DayCoins[0]);
    EXPECT_EQ(store.getInt("lastReward"), 0);
}

TEST_F(Calendar, FortyEightHoursBreakTheStreakInTheStore) {
    store.setInt("lastReward", 3);
    // February 2026 has 28 days, so this lies exactly 48 h before the fixture's clock, the first
    // moment at which the streak is lost.
    store.setString("lastRewardTime", "2026/02/27 10:00:00");
    env.run(0.05);
    EXPECT_EQ(store.getInt("lastReward"), -1);
    EXPECT_FALSE(store.hasPendingChanges());
    EXPECT_FALSE(env.shown(tile(0, "/Tick"))) << "nothing of the old streak shows as claimed";
    const int before = env.coins();
    claimAndCollect();
    EXPECT_EQ(env.coins(), before + DayCoins[0]);
}

TEST_F(Calendar, AClockSetBackKeepsTheDayLockedUntilADayAfterTheClaim) {
    claimAndCollect();
    // Four hours before the claim. The gap comes off the 24 h as it would after the claim, leaving
    // 20 h.
    clock.set(*engine::DateTime::parse("2026/03/01 06:00:00"));
    env.run(0.05);
    EXPECT_FALSE(env.shown(Claim));
    EXPECT_EQ(env.textOf(std::string(Daily) + "/Frame/NextReward/Countdown"), "20 H 00 m 00 s ");
}

TEST_F(Calendar, ADamagedClaimTimeIsReportedAndTheCalendarStartsAgain) {
    store.setString("lastRewardTime", "yesterday");
    env.run(0.05);
    EXPECT_EQ(env.log.count(engine::log::Level::Error, {"\"yesterday\" is not a date"}), 1) << env.log.dump();
    EXPECT_TRUE(env.shown(Claim));
    EXPECT_EQ(store.getString("lastRewardTime"), "yesterday") << "nothing is overwritten until a claim";
}

TEST_F(Calendar, AnExperienceChestPaysXpAndLeavesTheCoins) {
    RewardBox& chest = env.component<RewardBox>(Chest);
    const int coins = env.coins();
    // Type and amount are set while the chest is still closed, since activating it starts the
    // count. The store began empty, so the 37 found under Xp is this payment alone.
    chest.mRewardType = RewardType::xp;
    chest.Cashtogive = 37;
    env.at(Chest).setActive(true);
    env.run(3.0);
    EXPECT_TRUE(env.shown(Ok));
    EXPECT_EQ(env.textOf(Counter), "37");
    EXPECT_EQ(store.getInt("Xp"), 37);
    EXPECT_EQ(env.coins(), coins);
    EXPECT_FALSE(store.hasPendingChanges());
}

}  // namespace
}  // namespace game::testing

// The prize wheel in a small scene of its own: the draw follows the priorities, a spin turns the wheel to the
// drawn prize and pays it into the store, a spin while one runs is ignored without a charge, a paid spin without
// the coins for it is refused with the buy warning, and the free spin comes back after its interval with its
// countdown.

#include "game/menu/MenuTestWorld.h"

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "game/rewards/SpinManager.h"
#include "game/rewards/SpinRules.h"
#include "game/rewards/SpinWheel.h"

#include <cmath>

namespace game::testing {
namespace {

// Writes a small scene and four prize assets to the content directory, then loads them into a
// fresh world for each wheel test, on a store and a hand-moved clock that the tests read and
// change directly. A spin runs from Spin through the frames that turn the wheel to the payout in
// the store, so the tests run frames between asking and checking. A prize's number is its place in
// the scene's list, and the expected amounts and angles are looked up by it. The draw table and
// the countdown text are checked as plain functions, without a world.
void write(const std::string& relative, const std::string& text) {
    std::ofstream(MenuContent::dir() / relative, std::ios::binary) << text;
}

// Four prizes weighted 25, 25, 0 and 100: coins, coins, a never-drawn one and a key set in place.
void writeWheelScene() {
    write("assets/WheelTestA.json", R"({"type": "RG_Reward", "_name": "COINS", "value": 10, "prefsValue": "coins",
                                       "priority": 25})");
    write("assets/WheelTestB.json", R"({"type": "RG_Reward", "_name": "COINS", "value": 20, "prefsValue": "coins",
                                       "priority": 25})");
    write("assets/WheelTestC.json", R"({"type": "RG_Reward", "_name": "NEVER", "value": 1, "prefsValue": "never",
                                       "priority": 0})");
    // With addValue false the payout writes 1 over the key instead of adding to it, and the label
    // leaves the number out.
    write("assets/WheelTestD.json", R"({"type": "RG_Reward", "_name": "FREE SPIN", "value": 1, "addValue": false,
                                       "prefsValue": "hasFreeSpin", "priority": 100})");
    // Warning and Announce start inactive, so seeing one shown means the spin opened it.
    // TimeToOpen is in milliseconds: 3600000 is the one hour that the free-spin test counts down.
    write("scenes/WheelFixture.json", R"({"objects": [
        {"prototype": "CoinService"}, {"prototype": "AudioPlayer"},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Wheel", "components": [{"type": "RectTransform"}, {"type": "SpinWheel",
             "prize": ["WheelTestA", "WheelTestB", "WheelTestC", "WheelTestD"],
             "animationCurves": [{"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
                                 {"keys": [{"time": 0, "value": 0}, {"time": 0.3, "value": 0.8}, {"time": 1, "value": 1}]}],
             "_rewardTexts": ["/Canvas/Label0", "/Canvas/Label1", "/Canvas/Label2", "/Canvas/Label3"],
             "rewardPanel": "/Canvas/Announce", "rewardPaneltext": "/Canvas/Announce/Text",
             "buyWarning": "/Canvas/Warning"}]},
          {"name": "Warning", "active": false},
          {"name": "Label0", "components": [{"type": "RectTransform"}, {"type": "Text"}]}, {"name": "Label1", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
          {"name": "Label2", "components": [{"type": "RectTransform"}, {"type": "Text"}]}, {"name": "Label3", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
          {"name": "Announce", "active": false, "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
          {"name": "Free", "components": [{"type": "RectTransform"}]},
          {"name": "Paid", "components": [{"type": "RectTransform"}], "active": false},
          {"name": "Time", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
          {"name": "Spin", "components": [{"type": "SpinManager", "FreeSpinBtn": "/Canvas/Free",
             "SpinBtn": "/Canvas/Paid", "timeText": "/Canvas/Time", "TimeToOpen": 3600000,
             "_spinWheel": "/Canvas/Wheel"}]}]}]})");
}

class Wheel : public ::testing::Test {
protected:
    Wheel() {
        // A static local is initialised once per process, so the first wheel test writes the files
        // before its load and later ones reuse them.
        static const bool written = (writeWheelScene(), true);
        (void)written;
        // The clock goes in before the load because the spin screen stamps the current time into
        // the store as it starts, and a test compares that stamp with this clock.
        env.world.setClock(clock);
        env.world.scenes().setBuildList({"WheelFixture"});
        const std::string error = env.world.scenes().loadNow("WheelFixture");
        // GoogleTest's fatal assertions cannot be used in a constructor; an exception thrown here
        // is reported as a failure of the test.
        if (!error.empty()) throw std::runtime_error(error);
        // One frame lets the components start: the labels get their text and the free-spin state
        // is settled before a test body reads them.
        env.world.frame(MenuTestWorld::Frame);
    }
    SpinWheel& wheel() { return env.component<SpinWheel>("/Canvas/Wheel"); }
    SpinManager& spinScreen() { return env.component<SpinManager>("/Canvas/Spin"); }
    void runUntilStopped() {
        // The limit of 900 frames keeps a wheel that does not stop from hanging the run; the
        // assertion below then reports it.
        for (int frame = 0; frame < 60 * 15 && wheel().isSpinning(); ++frame) env.world.frame(MenuTestWorld::Frame);
        ASSERT_FALSE(wheel().isSpinning());
    }

    // The store and the clock are declared before env because the world uses both: members are
    // built in this order and destroyed in reverse, so both outlive the world.
    engine::ProgressStore store{std::make_unique<engine::MemoryBackend>()};
    engine::ManualClock clock{*engine::DateTime::parse("2026/03/01 10:00:00")};
    MenuTestWorld env{&store};
};

TEST(SpinRules, TheDrawTableRepeatsEachPrizeByItsPriority) {
    // Zero and negative priorities add no entries, so the size is 25 + 25 + 100 = 150.
    const std::vector<int> table = spin::drawTable({25, 25, 0, 100, -3});
    ASSERT_EQ(table.size(), 150u);
    EXPECT_EQ(std::count(table.begin(), table.end(), 0), 25);
    EXPECT_EQ(std::count(table.begin(), table.end(), 2), 0);
    EXPECT_EQ(std::count(table.begin(), table.end(), 3), 100);
    EXPECT_EQ(std::count(table.begin(), table.end(), 4), 0);
}

struct CountdownCase {
    const char* name;
    float timeToOpenMs;
    std::uint64_t elapsedMs;
    std::string text;
};
class Countdown : public ::testing::TestWithParam<CountdownCase> {};
TEST_P(Countdown, ReadsHoursMinutesSeconds) {
    // The remaining time is cut down to whole seconds. 10925000 ms is 10925 s, or 3 h (10800) + 2
    // min (120) + 5 s; with 999 ms gone, 10924.001 s are left and the text already reads 04s. In
    // the last case 999 ms are left, which reads as zero.
    const CountdownCase& c = GetParam();
    EXPECT_EQ(spin::countdownText(spin::secondsLeft(c.timeToOpenMs, c.elapsedMs)), c.text);
}
INSTANTIATE_TEST_SUITE_P(
    FreeSpin, Countdown,
    ::testing::Values(CountdownCase{"ThreeHoursTwoMinutesFive", 10925000.0f, 0, "3h 02m 05s"},
                      CountdownCase{"TruncatedToTheSecond", 10925000.0f, 999, "3h 02m 04s"},
                      CountdownCase{"FiveHoursSevenNine", 86400000.0f, 86400000 - 18429000, "5h 07m 09s"},
                      CountdownCase{"LastSecond", 3600000.0f, 3599001, "0h 00m 00s"}),
    CaseName{});

TEST_F(Wheel, TheLabelsShowTheAmountOnlyForPrizesThatAdd) {
    EXPECT_EQ(env.textOf("/Canvas/Label0"), "10 COINS");
    EXPECT_EQ(env.textOf("/Canvas/Label3"), "FREE SPIN");
}

TEST_F(Wheel, SeededDrawsNeverGiveTheZeroPriorityAndGiveTheHundredTwoInThree) {
    // The fixed seed makes the draws repeatable, so the tolerances below cannot fail by chance
    // from one run to the next.
    env.world.random().reseed(1234);
    int counts[4] = {0, 0, 0, 0};
    constexpr int Draws = 15000;
    for (int i = 0; i < Draws; ++i) ++counts[wheel().draw()];
    EXPECT_EQ(counts[2], 0);
    // Prize 3 holds 100 of the 150 table entries and prize 0 holds 25, so about 10000 and 2500 of
    // the 15000 draws are expected; 0.02 allows 300 either way.
    EXPECT_NEAR(counts[3] / double(Draws), 2.0 / 3.0, 0.02);
    EXPECT_NEAR(counts[0] / double(Draws), 1.0 / 6.0, 0.02);
}

TEST_F(Wheel, APaidSpinChargesOnceStopsOnThePrizeAndPaysIt) {
    ASSERT_EQ(env.coins(), 500);
    wheel().Spin(1);
    // The price of 100 is taken inside the call, before a frame has run.
    EXPECT_EQ(env.coins(), 400);
    env.world.frame(MenuTestWorld::Frame);
    ASSERT_TRUE(wheel().isSpinning());
    // Had this second paid spin been accepted, the balance would have dropped to 300.
    wheel().Spin(1);
    wheel().Spin(0);
    EXPECT_EQ(env.coins(), 400) << "a spin asked while the wheel turns is ignored, and not charged";
    runUntilStopped();
    const int prize = wheel().drawnPrize();
    const float angle = env.at("/Canvas/Wheel").transform().eulerAngles().z;
    // The wheel may stop several turns on, or at a negative angle, so the angle is folded into 0
    // to 360 first: -90 becomes 270, which is prize 3 at 90 degrees a prize.
    EXPECT_NEAR(std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f), 90.0f * prize, 0.05f);
    EXPECT_TRUE(env.shown("/Canvas/Announce"));
    // Balances after the payout, by prize: 400 + 10, 400 + 20, then 400 twice, as the last two
    // prizes pay into other keys than coins.
    const int expected[] = {410, 420, 400, 400};
    EXPECT_EQ(env.coins(), expected[prize]);
    if (prize == 3) {
        EXPECT_EQ(store.getInt("hasFreeSpin"), 1) << "a prize that does not add is set in place";
    }
}

struct PaidSpinCase {
    const char* name;
    int balance;
    bool spins;
    int balanceAfter;
};
// Wheel is already a GoogleTest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class PaidSpin : public Wheel, public ::testing::WithParamInterface<PaidSpinCase> {};
void PrintTo(const PaidSpinCase& c, std::ostream* out) { *out << c.name; }

TEST_P(PaidSpin, ChargesTheBalanceOrIsRefusedWithTheBuyWarning) {
    const PaidSpinCase& c = GetParam();
    // This replaces the starting 500 after the scene has loaded, so the spin has to go by the
    // balance in the store when it is asked for.
    store.setInt("coins", c.balance);
    // Drops the clips heard so far, so that the count below covers this spin alone.
    env.newClips();
    wheel().Spin(1);
    env.world.frame(MenuTestWorld::Frame);
    EXPECT_EQ(env.coins(), c.balanceAfter);
    EXPECT_EQ(wheel().isSpinning(), c.spins);
    EXPECT_EQ(env.shown("/Canvas/Warning"), !c.spins);
    const std::vector<std::string> clips = env.newClips();
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "Sorrysound"), c.spins ? 0 : 1);
    // A refused spin's warning closes by itself within this time; after an accepted spin it was
    // not open at all.
    env.run(1.1);
    EXPECT_FALSE(env.shown("/Canvas/Warning"));
    if (!c.spins) {
        EXPECT_FALSE(wheel().isSpinning());
        EXPECT_FALSE(env.shown("/Canvas/Announce")) << "no prize for a spin that was not paid";
        EXPECT_EQ(env.coins(), c.balance);
    }
}

// The cases lie on both sides of the price: 100 coins are enough and leave 0, while 99 are refused
// and stay untouched.
INSTANTIATE_TEST_SUITE_P(Balances, PaidSpin,
                         ::testing::Values(PaidSpinCase{"Plenty", 500, true, 400},
                                           PaidSpinCase{"ExactlyThePrice", 100, true, 0},
                                           PaidSpinCase{"OneCoinShort", 99, false, 99},
                                           PaidSpinCase{"None", 0, false, 0}),
                         CaseName{});

TEST_F(Wheel, TheFreeSpinComesBackAfterItsIntervalWithItsCountdown) {
    // A store with no earlier spin starts with the free spin counted as just used, so the first
    // one is a full interval away. The stamp must also be saved already, not merely set.
    EXPECT_EQ(store.getString("lastFreeSpinUsed"), std::to_string(clock.now().ticks()));
    EXPECT_FALSE(store.hasPendingChanges());
    EXPECT_FALSE(env.shown("/Canvas/Free"));
    EXPECT_TRUE(env.shown("/Canvas/Paid"));
    // Advances 3475 s of the 3600, leaving 125 s, which reads 0h 02m 05s. The frames run
    // afterwards do not move this clock, so the steps below can land exactly on the end of the
    // interval.
    clock.advance(3600 - (2 * 60 + 5));
    env.run(0.05);
    EXPECT_EQ(env.textOf("/Canvas/Time"), "0h 02m 05s");
    clock.advance(2 * 60 + 5);
    env.run(0.05);
    EXPECT_FALSE(env.shown("/Canvas/Free")) << "due only once the interval is over, not at its last instant";
    // One millisecond past the hour is enough to make the spin due.
    clock.advance(0.001);
    env.run(0.05);
    EXPECT_TRUE(env.shown("/Canvas/Free"));
    EXPECT_FALSE(env.shown("/Canvas/Paid"));
    spinScreen().UseFreeSpin();
    EXPECT_EQ(env.coins(), 500) << "the free spin costs nothing";
    EXPECT_TRUE(wheel().isSpinning());
    EXPECT_FALSE(env.shown("/Canvas/Free"));
    // Using the spin restarts the interval from this moment.
    EXPECT_EQ(store.getString("lastFreeSpinUsed"), std::to_string(clock.now().ticks()));
    // The default of 9 tells a stored 0 from a key that is missing.
    EXPECT_EQ(store.getInt("hasFreeSpin", 9), 0);
    EXPECT_FALSE(store.hasPendingChanges());
}

}  // namespace
}  // namespace game::testing

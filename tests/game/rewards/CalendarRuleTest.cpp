// The calendar's rule apart from the scene: what a claim at one time makes claimable at another, and the
// countdown while nothing is.

#include "game/rewards/ChestCounter.h"
#include "game/rewards/DailyCalendar.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace game::testing {
namespace {

// Takes well-formed dates such as "2026/03/01 10:00:00"; the parsed value is used directly, with
// no branch for text that is not a date.
engine::DateTime at(const char* text) { return *engine::DateTime::parse(text); }

// Days are zero-based and a lastReward of -1 means that none has been claimed. availableReward is
// checked even while the day is locked: it then names the day that the countdown leads to.
struct RuleCase {
    const char* name;
    std::optional<const char*> lastClaim;
    int lastReward;
    const char* now;
    bool available;
    int availableReward;
    bool reset;
    std::string countdown;
};

class Rule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(Rule, GivesTheDayTheCountdownAndTheReset) {
    const RuleCase& c = GetParam();
    const std::optional<engine::DateTime> last =
        c.lastClaim ? std::optional<engine::DateTime>(at(*c.lastClaim)) : std::nullopt;
    const daily::Evaluation result = daily::evaluate(last, c.lastReward, at(c.now));
    EXPECT_EQ(result.available, c.available);
    EXPECT_EQ(result.availableReward, c.availableReward);
    EXPECT_EQ(result.resetStreak, c.reset);
    EXPECT_EQ(result.countdown, c.countdown);
}

// The cases sit on the edges of the rule. After 10 h 0 m 1 s, 24 h leaves 13:59:59. At 47:59:59
// day 3 still leads to day 4, while at 48:00:00 the streak resets to day 0. Day 6 also leads to
// day 0, but without a reset.
INSTANTIATE_TEST_SUITE_P(
    Calendar, Rule,
    ::testing::Values(
        RuleCase{"FirstLaunch", std::nullopt, -1, "2026/03/01 10:00:00", true, 0, false, ""},
        RuleCase{"TenHoursAfter", "2026/03/01 10:00:00", 0, "2026/03/01 20:00:01", false, 1, false,
                 "13 H 59 m 59 s "},
        RuleCase{"OneSecondShort", "2026/03/01 10:00:00", 0, "2026/03/02 09:59:59", false, 1, false,
                 "00 H 00 m 01 s "},
        RuleCase{"NextDayOnTheDot", "2026/03/01 10:00:00", 0, "2026/03/02 10:00:00", true, 1, false, ""},
        RuleCase{"DaySixThenDayZero", "2026/03/01 10:00:00", 6, "2026/03/02 11:00:00", true, 0, false, ""},
        RuleCase{"JustBefore48Hours", "2026/03/01 10:00:00", 3, "2026/03/03 09:59:59", true, 4, false, ""},
        RuleCase{"At48HoursTheStreakResets", "2026/03/01 10:00:00", 3, "2026/03/03 10:00:00", true, 0, true, ""},
        RuleCase{"ClockSetBackTwoHours", "2026/03/01 10:00:00", 2, "2026/03/01 08:00:00", false, 3, false,
                 "22 H 00 m 00 s "}),
    [](const ::testing::TestParamInfo<RuleCase>& test) { return std::string(test.param.name); });

// The values the chest's counter shows counting up to an amount.
std::vector<int> counted(int amount) {
    std::vector<int> shown;
    // Each step depends on what is left, not on what is shown. The step for 0 left must be
    // positive, or the loop would not end at the amount.
    for (int k = 0; k <= amount; k += chest::stepFor(amount - k)) shown.push_back(k);
    return shown;
}

// With 37, 27 and 17 left the step is 10; with 7 left it drops to 1.
TEST(ChestCounter, CountsThirtySevenInTensThenOnes) {
    EXPECT_EQ(counted(37), (std::vector<int>{0, 10, 20, 30, 31, 32, 33, 34, 35, 36, 37}));
}

TEST(ChestCounter, CountsFiveThousandFiveHundredInSixtySixValues) {
    const std::vector<int> shown = counted(5500);
    // A fatal check, because the slices below reach 8 values in from the front and 11 from the
    // back. The total also covers the middle of the sequence, which is not listed: 5500 left steps
    // by 1000, 4500 by 500 and 2000 by 100.
    ASSERT_EQ(shown.size(), 66u);
    EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 8),
              (std::vector<int>{0, 1000, 1500, 2000, 2500, 3000, 3500, 3600}));
    EXPECT_EQ(std::vector<int>(shown.end() - 11, shown.end()),
              (std::vector<int>{5490, 5491, 5492, 5493, 5494, 5495, 5496, 5497, 5498, 5499, 5500}));
}

}  // namespace
}  // namespace game::testing

/*
 * Checks the calendar arithmetic, parsing and formatting of DateTime, a count of 100 ns ticks from
 * 0001-01-01 to the end of 9999. Expected values come from known constants and from a slow
 * reference calendar that counts year by year and month by month, so an error in the tested
 * conversion is not repeated in the expectation. The local helper `at` turns fields into a
 * DateTime for the other tests and reports a failure if they are refused.
 */
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace engine {
namespace {

// Reference day count by plain counting, independent of the closed-form algorithm under test.
bool referenceLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int referenceMonthLength(int year, int month) {
    if (month == 2) return referenceLeap(year) ? 29 : 28;
    return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

// Adds up the whole years, then the whole months, then the days before this one, so 0001-01-01
// gives 0. For 2024-03-01 the months add 31 + 29 to the years before. The arguments must form a
// valid date, as nothing here checks them.
std::int64_t referenceDaysSinceYearOne(int year, int month, int day) {
    std::int64_t days = 0;
    for (int y = 1; y < year; ++y) days += referenceLeap(y) ? 366 : 365;
    for (int m = 1; m < month; ++m) days += referenceMonthLength(year, m);
    return days + day - 1;
}

// Invalid fields record a failure but do not stop the test: the caller goes on with a default
// DateTime, so later mismatches may only follow from the first.
DateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    const auto time = DateTime::fromFields(year, month, day, hour, minute, second);
    EXPECT_TRUE(time.has_value()) << year << '/' << month << '/' << day;
    return time.value_or(DateTime{});
}

TEST(DateTime, KnownTickCounts) {
    // 1970-01-01 lies 719162 days after 0001-01-01: .NET's well-known Unix epoch tick count.
    EXPECT_EQ(referenceDaysSinceYearOne(1970, 1, 1), 719'162);
    // 719,162 days of 864,000,000,000 ticks each.
    EXPECT_EQ(at(1970, 1, 1).ticks(), 621'355'968'000'000'000);
    EXPECT_EQ(at(1, 1, 1).ticks(), 0);
    // .NET's DateTime.MaxValue is 3155378975999999999, one tick before 10000-01-01.
    EXPECT_EQ(at(9999, 12, 31, 23, 59, 59).ticks() + DateTime::TicksPerSecond - 1, 3'155'378'975'999'999'999);
    const std::int64_t dec23 = referenceDaysSinceYearOne(2026, 12, 23) * DateTime::TicksPerDay;
    EXPECT_EQ(at(2026, 12, 23).ticks(), dec23);
    // The time of day adds 47,655 seconds to midnight.
    EXPECT_EQ(at(2026, 12, 23, 13, 14, 15).ticks(),
              dec23 + (13 * 3600 + 14 * 60 + 15) * DateTime::TicksPerSecond);
}

// Steps a day at a time with a running midnight tick count and checks both ends of the day: its
// first tick and its last whole second. A conversion that is off by one at a midnight, month end
// or leap day fails on one side or the other.
TEST(DateTime, EveryDayOfTheRangeRoundTrips) {
    int year = 1, month = 1, day = 1;
    std::int64_t midnight = 0;
    while (year <= 9999) {
        // Plain comparisons in the loop, one report on the first wrong day: three and a half million days.
        const auto lastSecond = DateTime::fromFields(year, month, day, 23, 59, 59);
        const std::int64_t expected = midnight + DateTime::TicksPerDay - DateTime::TicksPerSecond;
        const DateTime back = DateTime::fromTicks(expected);
        const DateTime start = DateTime::fromTicks(midnight);
        if (!lastSecond || lastSecond->ticks() != expected || back.year() != year || back.month() != month ||
            back.day() != day || back.hour() != 23 || back.minute() != 59 || back.second() != 59 ||
            start.day() != day || start.hour() != 0 || start.minute() != 0 || start.second() != 0) {
            // FAIL leaves the test at once, so one mistake does not produce millions of reports.
            FAIL() << year << '/' << month << '/' << day << " reads back as " << back.format() << " and "
                   << start.format();
        }
        midnight += DateTime::TicksPerDay;
        if (++day > referenceMonthLength(year, month)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    // The loop ends at midnight of 10000-01-01, one tick past the last valid value, which
    // fromTicks gives for any larger count. This also proves that the walk covered the whole
    // range.
    EXPECT_EQ(midnight, DateTime::fromTicks(INT64_MAX).ticks() + 1);
}

TEST(DateTime, FebruaryTwentyNinthOnlyInLeapYears) {
    // Covers each branch of the rule: 2000 and 1600 divide by 400, 1900 and 2100 only by 100, 2024
    // and 4 by 4 alone, and 2023 by none of them.
    const struct {
        int year;
        bool leap;
    } cases[] = {{2000, true}, {1900, false}, {2024, true}, {2023, false}, {1600, true},
                 {2100, false}, {4, true},    {1, false},   {9996, true},  {9999, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(DateTime::fromFields(c.year, 2, 29).has_value(), c.leap) << c.year;
        EXPECT_TRUE(DateTime::fromFields(c.year, 2, 28).has_value()) << c.year;
        EXPECT_FALSE(DateTime::fromFields(c.year, 2, 30).has_value()) << c.year;
    }
}

TEST(DateTime, FromFieldsRejectsOutOfRangeFields) {
    // Each row spoils a single field and leaves the others valid, so a missing check cannot hide
    // behind another. April 31 needs the length of the month, not just a limit of 31, and second
    // 60 is refused because DateTime has no leap seconds.
    const struct {
        int year, month, day, hour, minute, second;
    } cases[] = {{0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0}, {-5, 1, 1, 0, 0, 0},   {2026, 0, 1, 0, 0, 0},
                 {2026, 13, 1, 0, 0, 0}, {2026, 1, 0, 0, 0, 0},  {2026, 1, 32, 0, 0, 0}, {2026, 4, 31, 0, 0, 0},
                 {2026, 1, 1, 24, 0, 0}, {2026, 1, 1, -1, 0, 0}, {2026, 1, 1, 0, 60, 0}, {2026, 1, 1, 0, -1, 0},
                 {2026, 1, 1, 0, 0, 60}, {2026, 1, 1, 0, 0, -1}};
    for (const auto& c : cases) {
        EXPECT_FALSE(DateTime::fromFields(c.year, c.month, c.day, c.hour, c.minute, c.second).has_value())
            << c.year << '/' << c.month << '/' << c.day << ' ' << c.hour << ':' << c.minute << ':' << c.second;
    }
}

TEST(DateTime, FromTicksClampsToTheValidRange) {
    // The last tick of the range: the final whole second plus 9,999,999 ticks.
    const std::int64_t last = at(9999, 12, 31, 23, 59, 59).ticks() + DateTime::TicksPerSecond - 1;
    EXPECT_EQ(DateTime::fromTicks(-1).ticks(), 0);
    EXPECT_EQ(DateTime::fromTicks(INT64_MIN).ticks(), 0);
    EXPECT_EQ(DateTime::fromTicks(last).ticks(), last);
    EXPECT_EQ(DateTime::fromTicks(last + 1).ticks(), last);
    EXPECT_EQ(DateTime::fromTicks(INT64_MAX).ticks(), last);
}

TEST(DateTime, ParsesTheExactShape) {
    const struct {
        const char* text;
        int year, month, day, hour, minute, second;
    } cases[] = {{"2026/01/05 10:00:00", 2026, 1, 5, 10, 0, 0},
                 {"2024/02/29 12:34:56", 2024, 2, 29, 12, 34, 56},
                 {"0001/01/01 00:00:00", 1, 1, 1, 0, 0, 0},
                 {"9999/12/31 23:59:59", 9999, 12, 31, 23, 59, 59}};
    // Formatting must give back the very text that was parsed, so the two directions cannot drift
    // apart.
    for (const auto& c : cases) {
        const auto parsed = DateTime::parse(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, at(c.year, c.month, c.day, c.hour, c.minute, c.second)) << c.text;
        EXPECT_EQ(parsed->format(), c.text);
    }
}

TEST(DateTime, ParseRejectsAnythingElse) {
    // These are std::string, not const char*, so that the last two rows keep their embedded NUL;
    // the lengths 20 and 19 count it. The final literal is split after \0 because "\010" would be
    // read as one octal escape. Rows with a sign or blank inside a number matter because common
    // number parsers accept them.
    const std::string cases[] = {"",
                                 "2026/1/5 10:00:00",
                                 "2026/01/5 10:00:00",
                                 "2026/02/30 10:00:00",
                                 "2023/02/29 10:00:00",
                                 "2026/13/01 10:00:00",
                                 "2026/01/05 24:00:00",
                                 "2026/01/05 10:60:00",
                                 "2026/01/05 10:00:60",
                                 "0000/01/01 00:00:00",
                                 "2026/01/05 10:00:00 ",
                                 "2026/01/05 10:00:00Z",
                                 " 2026/01/05 10:00:00",
                                 "2026/01/05 10:00",
                                 "2026-01-05 10:00:00",
                                 "2026/01/05T10:00:00",
                                 "2026/01/05 10-00-00",
                                 "+026/01/05 10:00:00",
                                 "2026/01/05 1a:00:00",
                                 "2026/ 1/05 10:00:00",
                                 "2026/-1/05 10:00:00",
                                 std::string("2026/01/05 10:00:00\0", 20),
                                 std::string("2026/01/05\0" "10:00:00", 19)};
    for (const auto& text : cases) EXPECT_FALSE(DateTime::parse(text).has_value()) << '"' << text << '"';
}

TEST(DateTime, FormatZeroPadsEveryField) {
    EXPECT_EQ(at(1, 2, 3, 4, 5, 6).format(), "0001/02/03 04:05:06");
    EXPECT_EQ(at(987, 11, 30, 0, 0, 9).format(), "0987/11/30 00:00:09");
    // One tick short of the next second: the fraction is cut off, not rounded, or this would print
    // as the first second of 2027.
    EXPECT_EQ(DateTime::fromTicks(at(2026, 12, 31, 23, 59, 59).ticks() + 9'999'999).format(), "2026/12/31 23:59:59");
}

TEST(DateTime, AddSecondsRoundsToTheNearestTickAndClamps) {
    const DateTime start = at(2026, 3, 1);
    // A tick is 1e-7 s, so 1.4e-7 rounds down to 1 tick and 1.6e-7 up to 2. The negative row gives
    // -2, where cutting off the fraction would give -1.
    const struct {
        double seconds;
        std::int64_t ticks;
    } cases[] = {{1.0, 10'000'000},   {-1.0, -10'000'000},  {1.4e-7, 1},      {1.6e-7, 2},
                 {-1.6e-7, -2},       {0.25, 2'500'000},    {86'400.0, DateTime::TicksPerDay}};
    for (const auto& c : cases) {
        EXPECT_EQ(start.addSeconds(c.seconds).ticks() - start.ticks(), c.ticks) << c.seconds;
    }
    EXPECT_EQ(at(2024, 2, 28, 23, 59, 59).addSeconds(1.0), at(2024, 2, 29));
    EXPECT_EQ(at(2023, 2, 28, 23, 59, 59).addSeconds(1.0), at(2023, 3, 1));
    EXPECT_EQ(at(1, 1, 1).addSeconds(-1.0).ticks(), 0);
    // 1e30 seconds is far more ticks than 64 bits hold, so the limit has to be applied before the
    // sum becomes an integer.
    EXPECT_EQ(start.addSeconds(-1e30).ticks(), 0);
    EXPECT_EQ(start.addSeconds(1e30), DateTime::fromTicks(INT64_MAX));
}

TEST(DateTime, SecondsSinceIsSigned) {
    const DateTime earlier = at(2026, 12, 31, 23, 59, 59);
    // 15,000,000 ticks are 1.5 seconds, which carries the later time over the year's end.
    const DateTime later = DateTime::fromTicks(earlier.ticks() + 15'000'000);
    EXPECT_DOUBLE_EQ(later.secondsSince(earlier), 1.5);
    EXPECT_DOUBLE_EQ(earlier.secondsSince(later), -1.5);
    EXPECT_DOUBLE_EQ(at(1970, 1, 2).secondsSince(at(1969, 12, 31)), 2 * 86'400.0);
}

}  // namespace
}  // namespace engine

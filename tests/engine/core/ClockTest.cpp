/*
 * Checks the system clock against the C library's local time and drives a ManualClock by hand. The
 * manual tests share one concern: the clock must land on exact ticks after many fractional steps,
 * and stay within the range of DateTime however far it is pushed.
 */
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace engine {
namespace {

DateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return DateTime::fromFields(year, month, day, hour, minute, second).value_or(DateTime{});
}

DateTime localSecond(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    // tm_year counts from 1900 and tm_mon from 0. A leap second can give tm_sec 60, which
    // fromFields rejects, so it is held at 59.
    return at(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
              local.tm_sec > 59 ? 59 : local.tm_sec);
}

TEST(SystemClock, ReadsTheLocalTime) {
    const DateTime before = localSecond(std::time(nullptr));
    const DateTime now = SystemClock().now();
    // Both bounds are cut to whole seconds. With now at 10:00:00.7, `after` would be 10:00:00
    // without the added second.
    const DateTime after = localSecond(std::time(nullptr)).addSeconds(1.0);
    EXPECT_LE(before, now);
    EXPECT_LT(now, after);
}

TEST(ManualClock, MovesOnlyWhenTold) {
    ManualClock clock(at(2026, 12, 23, 10, 0, 0));
    EXPECT_EQ(clock.now(), at(2026, 12, 23, 10, 0, 0));
    clock.advance(90.5);
    EXPECT_EQ(clock.now().ticks(), at(2026, 12, 23, 10, 1, 30).ticks() + DateTime::TicksPerSecond / 2);
    clock.advance(-0.5);
    EXPECT_EQ(clock.now(), at(2026, 12, 23, 10, 1, 30));
    clock.set(at(2024, 2, 28, 23, 59, 59));
    clock.advance(1.0);
    EXPECT_EQ(clock.now(), at(2024, 2, 29));
}

TEST(ManualClock, ManySmallStepsAddUpWithinOneTick) {
    const DateTime start = at(2026, 12, 23, 10, 0, 0);
    const struct {
        double step;
        int count;
        double total;
    } cases[] = {{1.0 / 60.0, 3600, 60.0}, {1.0 / 3.0, 3000, 1000.0}, {-1.0 / 60.0, 600, -10.0}, {3e-8, 1000, 3e-5}};
    for (const auto& c : cases) {
        ManualClock clock(start);
        // A step of 1/60 s is 166,666.67 ticks. Rounding each one would gain 1,200 ticks over
        // 3,600 steps, and 3e-8 s (0.3 tick) would never move the clock, so fractions must carry
        // over.
        for (int i = 0; i < c.count; ++i) clock.advance(c.step);
        const std::int64_t expected = start.ticks() + static_cast<std::int64_t>(c.total * DateTime::TicksPerSecond);
        // Subtracts as integers first: tick counts this large do not fit a double exactly.
        EXPECT_NEAR(static_cast<double>(clock.now().ticks() - expected), 0.0, 1.0) << c.step << " x " << c.count;
    }
}

TEST(ManualClock, StopsAtTheEndsOfTheRange) {
    ManualClock clock(at(1, 1, 1, 0, 0, 1));
    clock.advance(-10.0);
    EXPECT_EQ(clock.now().ticks(), 0);
    // The 9 seconds cut off at the start are not owed: one second forward gives second 1.
    clock.advance(1.0);
    EXPECT_EQ(clock.now(), at(1, 1, 1, 0, 0, 1));
    clock.advance(1e300);
    EXPECT_EQ(clock.now(), DateTime::fromTicks(INT64_MAX));
}

}  // namespace
}  // namespace engine

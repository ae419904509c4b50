#pragma once
// A local date and time in the proleptic Gregorian calendar, counted in 100-nanosecond ticks since
// 0001-01-01 00:00:00: the count that the saved free-spin time is stored as.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = TicksPerSecond * 86'400;

    DateTime() = default;
    // Ticks since the start of year 1. A count outside years 1 to 9999 is clamped to the nearest end of that
    // range (0001/01/01 00:00:00 or the last tick of 9999/12/31), so every DateTime has valid fields.
    static DateTime fromTicks(std::int64_t ticks);
    // Nothing when a field is out of range (month 13, February 30, hour 24, ...).
    [[nodiscard]] static std::optional<DateTime> fromFields(int year, int month, int day, int hour = 0, int minute = 0,
                                              int second = 0);
    // Parses exactly "yyyy/MM/dd HH:mm:ss" (four-digit year, two digits for every other field).
    [[nodiscard]] static std::optional<DateTime> parse(std::string_view text);

    std::int64_t ticks() const { return ticks_; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;

    // "yyyy/MM/dd HH:mm:ss".
    std::string format() const;

    // This time moved by `seconds`, rounded to the nearest tick and clamped to years 1 to 9999.
    DateTime addSeconds(double seconds) const;
    // Signed difference in seconds, this minus other.
    double secondsSince(DateTime other) const;

    friend bool operator==(DateTime, DateTime) = default;
    friend auto operator<=>(DateTime, DateTime) = default;

private:
    explicit DateTime(std::int64_t ticks) : ticks_(ticks) {}
    std::int64_t ticks_ = 0;
};

}  // namespace engine

/*
 * Converts between a single tick count and calendar fields, text and seconds. Dates pass through a
 * day number: fromFields turns checked fields into days and adds the time of day, while the
 * getters split the count again with civilDate and ticksOfDay. parse checks the shape of the text
 * and leaves the ranges to fromFields. The getters rely on a count from 0 to MaxTicks, which
 * fromTicks and addSeconds keep by clamping and fromFields by refusing bad fields.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr std::int64_t TicksPerMinute = DateTime::TicksPerSecond * 60;
constexpr std::int64_t TicksPerHour = TicksPerMinute * 60;
// Days from 0001-01-01 to 10000-01-01: the valid range ends one tick before that.
constexpr std::int64_t DaysInValidRange = 3'652'059;
// About 3.16e18, roughly a third of what std::int64_t holds, so adding two counts of this size
// cannot overflow.
constexpr std::int64_t MaxTicks = DaysInValidRange * DateTime::TicksPerDay - 1;

struct CivilDate {
    int year;
    int month;
    int day;
};

// Howard Hinnant's days_from_civil, shifted so that day 0 is 0001-01-01 rather than 1970-01-01. Exact
// integer arithmetic over the whole proleptic Gregorian calendar, independent of time_t.
constexpr std::int64_t daysFromCivil(int year, int month, int day) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last. For 0001-01-01, y is 0 and dayOfYear is (153 * 10 + 2) / 5 = 306, which the
    // final shift brings to day 0.
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    constexpr std::int64_t DaysFrom0000_03_01To0001_01_01 = 306;
    return era * 146'097 + dayOfEra - DaysFrom0000_03_01To0001_01_01;
}

// The inverse of daysFromCivil (Hinnant's civil_from_days, same shift).
constexpr CivilDate civilFromDays(std::int64_t days) {
    const std::int64_t z = days + 306;
    const std::int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    const std::int64_t dayOfEra = z - era * 146'097;
    // Takes out the leap days before dividing by 365. The last term matters on the final day of an
    // era: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

static_assert(daysFromCivil(1, 1, 1) == 0);
static_assert(daysFromCivil(1970, 1, 1) == 719'162);
// Ties the hand-written day count behind MaxTicks to the algorithm, so a change to either that
// breaks the match stops the build.
static_assert(daysFromCivil(10000, 1, 1) == DaysInValidRange);

constexpr bool isLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// The month must be 1 to 12, since it indexes the table unchecked.
constexpr int daysInMonth(int year, int month) {
    constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

// Division rounds toward zero, which finds the right day because the count is not negative.
CivilDate civilDate(std::int64_t ticks) { return civilFromDays(ticks / DateTime::TicksPerDay); }

std::int64_t ticksOfDay(std::int64_t ticks) { return ticks % DateTime::TicksPerDay; }

// Reads `count` ASCII digits at `position`; nothing if any of them is not a digit.
std::optional<int> readDigits(std::string_view text, std::size_t position, std::size_t count) {
    int value = 0;
    // The caller must have checked that the text reaches position + count.
    for (std::size_t i = position; i < position + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

void appendPadded(std::string& out, int value, int width) {
    std::string digits = std::to_string(value);
    // A value wider than `width` is kept whole, not cut.
    if (static_cast<int>(digits.size()) < width) out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}

}  // namespace

DateTime DateTime::fromTicks(std::int64_t ticks) { return DateTime(std::clamp<std::int64_t>(ticks, 0, MaxTicks)); }

std::optional<DateTime> DateTime::fromFields(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    // Must follow the month check, because daysInMonth indexes its table by month.
    if (day < 1 || day > daysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    // The tick constants are 64-bit, so each product is too. 0001-01-02 01:00:00 gives
    // 864'000'000'000 + 36'000'000'000 ticks.
    return DateTime(daysFromCivil(year, month, day) * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
                    second * TicksPerSecond);
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
    // "yyyy/MM/dd HH:mm:ss": fixed positions, so the shape check is exact.
    if (text.size() != 19) return std::nullopt;
    // These indexes exist only because the length was checked first.
    if (text[4] != '/' || text[7] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    const auto year = readDigits(text, 0, 4);
    const auto month = readDigits(text, 5, 2);
    const auto day = readDigits(text, 8, 2);
    const auto hour = readDigits(text, 11, 2);
    const auto minute = readDigits(text, 14, 2);
    const auto second = readDigits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    // Text of the right shape can still fail here, such as February 30.
    return fromFields(*year, *month, *day, *hour, *minute, *second);
}

int DateTime::year() const { return civilDate(ticks_).year; }
int DateTime::month() const { return civilDate(ticks_).month; }
int DateTime::day() const { return civilDate(ticks_).day; }
int DateTime::hour() const { return static_cast<int>(ticksOfDay(ticks_) / TicksPerHour); }
// For 01:02:03 the day holds 3723 seconds; the remainder after whole hours is 123, which is 2
// minutes.
int DateTime::minute() const { return static_cast<int>(ticksOfDay(ticks_) % TicksPerHour / TicksPerMinute); }
int DateTime::second() const { return static_cast<int>(ticksOfDay(ticks_) % TicksPerMinute / TicksPerSecond); }

// Drops any fraction of a second, so parsing the result can give a slightly earlier time.
std::string DateTime::format() const {
    const CivilDate date = civilDate(ticks_);
    std::string out;
    out.reserve(19);
    appendPadded(out, date.year, 4);
    out += '/';
    appendPadded(out, date.month, 2);
    out += '/';
    appendPadded(out, date.day, 2);
    out += ' ';
    appendPadded(out, hour(), 2);
    out += ':';
    appendPadded(out, minute(), 2);
    out += ':';
    appendPadded(out, second(), 2);
    return out;
}

DateTime DateTime::addSeconds(double seconds) const {
    // NaN would pass through the clamp unchanged and leave llround without a defined result.
    if (std::isnan(seconds)) return *this;
    // Any move of more than the whole range lands on an end; bounding it first keeps llround defined.
    const double limit = static_cast<double>(MaxTicks) + 1.0;
    const double delta = std::clamp(seconds * static_cast<double>(TicksPerSecond), -limit, limit);
    // Both terms are about MaxTicks at most in size, so the sum fits and fromTicks can clamp it.
    return fromTicks(ticks_ + std::llround(delta));
}

double DateTime::secondsSince(DateTime other) const {
    // Subtracts as integers first, so close times keep their exact difference. Differences over
    // 2^53 ticks, about 28 years, may round when converted to double.
    return static_cast<double>(ticks_ - other.ticks_) / static_cast<double>(TicksPerSecond);
}

}  // namespace engine

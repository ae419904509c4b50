#include "engine/core/Clock.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace engine {

DateTime SystemClock::now() const {
    timespec real{};
    clock_gettime(CLOCK_REALTIME, &real);
    tm local{};
    if (localtime_r(&real.tv_sec, &local) == nullptr) {
        // Only when the time zone data cannot be used; universal time is the closest honest answer.
        log::warning("the local time zone could not be read; the clock shows universal time");
        gmtime_r(&real.tv_sec, &local);
    }
    // A leap second (tm_sec 60) is shown as the last ordinary second of its minute.
    const auto whole = DateTime::fromFields(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                            local.tm_min, std::min(local.tm_sec, 59));
    if (!whole) {
        log::error("the system clock reads a date outside years 1 to 9999");
        return DateTime::fromTicks(local.tm_year + 1900 < 1 ? 0 : INT64_MAX);
    }
    return DateTime::fromTicks(whole->ticks() + real.tv_nsec / 100);
}

void ManualClock::advance(double seconds) {
    if (std::isnan(seconds)) {
        log::warning("the manual clock was told to advance by a value that is not a number; it stays put");
        return;
    }
    // Far beyond the whole year 1 to 9999 range either way; bounding first keeps the conversion defined.
    constexpr double Limit = 4e18;
    const double exact = std::clamp(seconds * static_cast<double>(DateTime::TicksPerSecond) + fraction_, -Limit,
                                    Limit);
    const double whole = std::floor(exact);
    fraction_ = exact - whole;
    const std::int64_t step = static_cast<std::int64_t>(whole);
    const std::int64_t start = now_.ticks();
    // Both terms are well inside the int64 range, so the sum cannot overflow; fromTicks clamps the result.
    now_ = DateTime::fromTicks(start + step);
    if (now_.ticks() != start + step) fraction_ = 0.0;  // stopped at an end of the range: nothing left to carry
}

}  // namespace engine

#pragma once
// The prize wheel's rules apart from the scene: the weighted draw table and the free-spin countdown.

#include <cstdint>
#include <string>
#include <vector>

namespace game::spin {

// Prize i appears priority(i) times, in prize order; a priority of 0 or less not at all. A uniform pick from
// the table gives prize i with probability priority(i) over the sum of the positive priorities.
std::vector<int> drawTable(const std::vector<int>& priorities);

// Whole seconds left of the free-spin interval (`timeToOpenMs` milliseconds) after `elapsedMs`, truncated.
// Negative once the interval has passed.
long long secondsLeft(float timeToOpenMs, std::uint64_t elapsedMs);
// "3h 02m 05s": hours in plain digits, minutes and seconds in two.
std::string countdownText(long long seconds);

// Whole milliseconds between two tick counts (100 ns), in unsigned arithmetic: a clock set back before the last
// free spin wraps to a very large time, so the spin is due.
inline std::uint64_t elapsedMilliseconds(std::uint64_t lastTicks, std::uint64_t nowTicks) {
    return (nowTicks - lastTicks) / 10000u;
}

}  // namespace game::spin

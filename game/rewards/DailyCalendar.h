#pragma once
// The rule of the seven-day calendar, apart from the scene: what can be claimed at `now` given the last claim.
// A day is a period of 24 hours from the last claim. Before it has passed nothing is claimable and the
// countdown runs; from 24 to 48 hours the next day (day 0 after day 6) is; from 48 hours on the streak is
// broken and day 0 is claimable again. A clock set back before the last claim counts the absolute gap, so the
// reward stays locked until one full day after the stored time.

#include "engine/core/DateTime.h"

#include <optional>
#include <string>

namespace game::daily {

inline constexpr int DayCount = 7;

struct Evaluation {
    int availableReward = 0;  // the day index claimable now or next
    bool available = false;
    bool resetStreak = false;  // 48 hours or more passed: "lastReward" goes back to -1
    std::string countdown;     // set only while nothing is claimable
};

// `lastClaim` empty: never claimed. `lastReward` is the stored index of the last claimed day.
Evaluation evaluate(std::optional<engine::DateTime> lastClaim, int lastReward, engine::DateTime now);

// The time left of the day after a claim, `spanSeconds` after it: "13 H 59 m 59 s " (two digits each,
// trailing space), worked in 32-bit floats as the saved games always were.
std::string countdownText(double spanSeconds);

}  // namespace game::daily

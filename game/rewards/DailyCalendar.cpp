/*
 * Works out what the calendar offers from the last claim and the current time. evaluate tells
 * apart never claimed, too early, next day and broken streak, and calls countdownText only when it
 * is too early. Nothing is stored here; the caller acts on the result.
 */
#include "game/rewards/DailyCalendar.h"

#include <cmath>
#include <cstdio>

namespace game::daily {

// For 36001 seconds, 50399 remain: 13 hours leave 3599, 59 minutes leave 59 seconds.
std::string countdownText(double spanSeconds) {
    const float remaining = 86400.0f - static_cast<float>(std::abs(spanSeconds));
    const int hours = static_cast<int>(remaining) / 3600;
    const int minutes = static_cast<int>((remaining - 3600.0f * static_cast<float>(hours)) / 60.0f);
    const int seconds = static_cast<int>(
        std::fmod(remaining - 3600.0f * static_cast<float>(hours) - 60.0f * static_cast<float>(minutes), 60.0f));
    char text[64];
    std::snprintf(text, sizeof text, "%02d H %02d m %02d s ", hours, minutes, seconds);
    return text;
}

Evaluation evaluate(std::optional<engine::DateTime> lastClaim, int lastReward, engine::DateTime now) {
    Evaluation result;
    if (!lastClaim) {
        result.available = true;
        return result;
    }
    const double spanSeconds = now.secondsSince(*lastClaim);
    const double days = spanSeconds / 3600.0 / 24.0;
    // Not wrapped while locked: after day 6 it stays 7, which DailyReward shows as every day
    // ticked.
    result.availableReward = lastReward + 1;
    if (days >= 1.0 && days < 2.0) {
        if (result.availableReward >= DayCount) result.availableReward = 0;
        result.available = true;
    } else if (days >= 2.0) {
        result.availableReward = 0;
        result.resetStreak = true;
        result.available = true;
    } else {
        result.countdown = countdownText(spanSeconds);
    }
    return result;
}

}  // namespace game::daily

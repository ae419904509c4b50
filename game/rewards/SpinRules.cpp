#include "game/rewards/SpinRules.h"

#include <cstdio>

namespace game::spin {

// Priorities {2, 0, 1} give {0, 0, 2}.
std::vector<int> drawTable(const std::vector<int>& priorities) {
    std::vector<int> table;
    for (int i = 0; i < static_cast<int>(priorities.size()); ++i)
        for (int n = 0; n < priorities[i]; ++n) table.push_back(i);
    return table;
}

// Subtracting as doubles lets an overdue timer go negative: 5000 ms after 6500 gives -1.
long long secondsLeft(float timeToOpenMs, std::uint64_t elapsedMs) {
    return static_cast<long long>((static_cast<double>(timeToOpenMs) - static_cast<double>(elapsedMs)) / 1000.0);
}

std::string countdownText(long long seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%lldh %02lldm %02llds", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
    return text;
}

}  // namespace game::spin

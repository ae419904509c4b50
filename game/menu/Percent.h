#pragma once
// The whole percentage a fraction shows on the menu's labels: truncated toward zero and kept within 0 to 100.
// A fraction within a thousandth of a percent below a whole percentage counts as that percentage, because the
// float nearest 0.7 lies just below it and a slider stepped to 70 % must not read 69 %.

#include <algorithm>
#include <cmath>
#include <string>

namespace game::menu {

inline int wholePercent(float fraction) {
    const double percent = std::floor(static_cast<double>(fraction) * 100.0 + 1e-3);
    return static_cast<int>(std::clamp(percent, 0.0, 100.0));
}

// A background load's progress as the loading screens show it: the load is complete for the player at 0.9,
// when only the activation is left.
inline float loadFraction(float progress) { return std::clamp(progress / 0.9f, 0.0f, 1.0f); }

}  // namespace game::menu

/*
 * Bends the fraction along a quarter sine or cosine wave, then hands it to the shared clamped
 * lerp.
 */
#include "game/maths/MathUtilities.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

float MathUtilities::lerp(float start, float end, float fraction) {
    return start + (end - start) * std::clamp(fraction, 0.0f, 1.0f);
}

// From 0 to 10, v = 0.5 gives about 7.07, where Coserp gives about 2.93. The clamp acts on the
// sine, not on v, so v = 2 lands back at start.
float MathUtilities::Sinerp(float start, float end, float v) {
    return lerp(start, end, std::sin(v * std::numbers::pi_v<float> * 0.5f));
}

float MathUtilities::Coserp(float start, float end, float v) {
    return lerp(start, end, 1.0f - std::cos(v * std::numbers::pi_v<float> * 0.5f));
}

}  // namespace game

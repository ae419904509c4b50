/*
 * Samples a key-framed curve by binary search, which relies on the keys being in time order;
 * inTimeOrder tests that and sortKeys establishes it.
 */
#include "game/maths/AnimationCurve.h"

#include <algorithm>

namespace game {
namespace {
bool earlier(const Keyframe& x, const Keyframe& y) { return x.time < y.time; }
}  // namespace

float AnimationCurve::evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time. The two returns above rule out both ends, so after and
    // after - 1 are valid. With keys (0, 0) and (0.1, 1), time 0.025 gives 0.25.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& b = *after;
    const Keyframe& a = *(after - 1);
    const float span = b.time - a.time;
    // Keeps the division below from running on a zero or negative span.
    if (span <= 0.0f) return b.value;
    return a.value + (b.value - a.value) * ((time - a.time) / span);
}

bool AnimationCurve::inTimeOrder() const {
    return std::is_sorted(keys.begin(), keys.end(), earlier);
}

void AnimationCurve::sortKeys() {
    std::stable_sort(keys.begin(), keys.end(), earlier);
}

}  // namespace game

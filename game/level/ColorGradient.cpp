#include "game/level/ColorGradient.h"

namespace game {

glm::vec4 ColorGradient::evaluate(float t) const {
    if (colorKeys.empty()) return glm::vec4(1.0f);
    // The nearest keys at or before and at or after t; the keys are few, so a scan beats keeping them sorted.
    const GradientColorKey* before = nullptr;
    const GradientColorKey* after = nullptr;
    for (const GradientColorKey& key : colorKeys) {
        if (key.time <= t && (!before || key.time > before->time)) before = &key;
        if (key.time >= t && (!after || key.time < after->time)) after = &key;
    }
    if (!before) return after->color;
    if (!after) return before->color;
    if (after->time <= before->time) return before->color;
    return glm::mix(before->color, after->color, (t - before->time) / (after->time - before->time));
}

}  // namespace game

#include "engine/anim/RotationKey.h"

#include <cmath>

namespace engine {

// The steps below are glm::slerp's own, split at the point where the time comes in, so that a sample equals
// glm::slerp(from.value, next.value, f) exactly.
void linkRotationKeys(std::vector<RotationKey>& keys) {
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        RotationKey& key = keys[i];
        glm::quat toward = keys[i + 1].value;
        float cosTheta = glm::dot(key.value, toward);
        if (cosTheta < 0.0f) {
            toward = -toward;
            cosTheta = -cosTheta;
        }
        key.nextShorterWay = toward;
        key.linear = cosTheta > 1.0f - glm::epsilon<float>();
        key.angle = key.linear ? 0.0f : std::acos(cosTheta);
        key.sinAngle = key.linear ? 0.0f : std::sin(key.angle);
        key.linked = true;
    }
}

glm::quat slerpToNext(const RotationKey& from, const RotationKey& next, float f) {
    if (!from.linked) return glm::slerp(from.value, next.value, f);
    const glm::quat& x = from.value;
    const glm::quat& z = from.nextShorterWay;
    if (from.linear)
        return glm::quat(glm::mix(x.w, z.w, f), glm::mix(x.x, z.x, f), glm::mix(x.y, z.y, f), glm::mix(x.z, z.z, f));
    return (std::sin((1.0f - f) * from.angle) * x + std::sin(f * from.angle) * z) / from.sinAngle;
}

}  // namespace engine

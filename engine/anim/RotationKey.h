#pragma once
// A rotation key of a clip, with what the slerp from it to the next key needs that does not depend on the time:
// the next key's value taken the shorter way round and the angle between the two. Clips are read once and
// sampled every frame by every animator playing them, so the arc cosine and one sine per bone and frame are paid
// once, when the clip is read. The samples are the very numbers glm::slerp gives, bit for bit.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace engine {

struct RotationKey {
    float time;
    glm::quat value;
    // Towards the next key, filled by linkRotationKeys; an unlinked key is slerped in full.
    glm::quat nextShorterWay{1.0f, 0.0f, 0.0f, 0.0f};
    float angle = 0.0f;     // between this key and the next
    float sinAngle = 0.0f;  // its sine, the slerp's divisor
    bool linear = false;    // nearly parallel: the slerp falls back to a component-wise lerp
    bool linked = false;
};

// Works out every key's span to the next one; the keys are in time order.
void linkRotationKeys(std::vector<RotationKey>& keys);

// The rotation `f` of the way from `from` to the key after it (0 at `from`, 1 at the next).
glm::quat slerpToNext(const RotationKey& from, const RotationKey& next, float f);

}  // namespace engine

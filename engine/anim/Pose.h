#pragma once
// A pose: for each bone of a controller, the local position, rotation and scale its clips give, and which of
// the three they give. Only keyed channels are ever written to a bone.

#include "engine/anim/AnimatorController.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct BonePose {
    enum Channel : std::uint8_t { Position = 1, Rotation = 2, Scale = 4 };

    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    std::uint8_t channels = 0;  // the Channel bits that are set

    bool has(Channel channel) const { return (channels & channel) != 0; }
};

using Pose = std::vector<BonePose>;

// What the state's clip keys at `clipTime` (seconds into the clip), into `pose` (one entry per controller bone,
// resized to fit); bones it does not key are left with no channels.
void samplePose(const AnimatorState& state, std::size_t boneCount, double clipTime, Pose& pose);

// The blend of two poses, `weight` of the way from `from` to `to`. A channel that both key mixes them; one that
// only one keys mixes it with `rest` (the bones' own pose), so a bone eases in and out of a clip that moves it.
void blendPoses(const Pose& from, const Pose& to, float weight, const Pose& rest, Pose& out);

}  // namespace engine

/*
 * Samples clip keys into per-bone poses and mixes two such poses. samplePose sets a channel bit
 * for each value it writes, and blendPoses reads those bits to tell a keyed value from a default
 * one. Both overwrite their output completely, so a Pose can be reused from frame to frame.
 */
#include "engine/anim/Pose.h"

namespace engine {

void samplePose(const AnimatorState& state, std::size_t boneCount, double clipTime, Pose& pose) {
    pose.assign(boneCount, BonePose{});
    const float time = static_cast<float>(clipTime);
    const auto& tracks = state.clip->tracks;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        // Track i drives the controller bone trackBones[i], which must lie in 0 to boneCount - 1.
        BonePose& bone = pose[static_cast<std::size_t>(state.trackBones[i])];
        if (!tracks[i].positions.empty()) {
            bone.position = sampleKeys(tracks[i].positions, time);
            bone.channels |= BonePose::Position;
        }
        if (!tracks[i].rotations.empty()) {
            bone.rotation = sampleKeys(tracks[i].rotations, time);
            bone.channels |= BonePose::Rotation;
        }
        if (!tracks[i].scales.empty()) {
            bone.scale = sampleKeys(tracks[i].scales, time);
            bone.channels |= BonePose::Scale;
        }
    }
}

void blendPoses(const Pose& from, const Pose& to, float weight, const Pose& rest, Pose& out) {
    // This wipes out before the inputs are read, so out must be a different object from from, to
    // and rest. The latter two need at least from.size() entries.
    out.assign(from.size(), BonePose{});
    for (std::size_t i = 0; i < from.size(); ++i) {
        const BonePose& a = from[i];
        const BonePose& b = to[i];
        BonePose& blended = out[i];
        blended.channels = a.channels | b.channels;
        // Replaces an unkeyed side with the rest value: from x = 4, rest x = 0 and weight 0.25
        // give 3.
        const auto side = [&](const BonePose& pose, BonePose::Channel channel) -> const BonePose& {
            return pose.has(channel) ? pose : rest[i];
        };
        if (blended.has(BonePose::Position))
            blended.position = glm::mix(side(a, BonePose::Position).position, side(b, BonePose::Position).position,
                                        weight);
        if (blended.has(BonePose::Rotation))
            blended.rotation = glm::slerp(side(a, BonePose::Rotation).rotation, side(b, BonePose::Rotation).rotation,
                                          weight);
        if (blended.has(BonePose::Scale))
            blended.scale = glm::mix(side(a, BonePose::Scale).scale, side(b, BonePose::Scale).scale, weight);
    }
}

}  // namespace engine

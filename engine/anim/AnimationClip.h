#pragma once
// A key-frame animation clip: key frames per bone (a child object named by its path below the animator's
// object), an optional root-motion curve and events. Clips are read by ClipReader and shared, read-only, by
// every animator that plays them. Positions and scales interpolate linearly, rotations by slerp.

#include "engine/anim/RotationKey.h"
#include "engine/core/Value.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace engine {

// One key of one channel: the value the channel has at `time` (seconds into the clip).
template <class V>
struct Key {
    float time;
    V value;
};

// The keys of one bone, by channel; a channel without keys is not animated.
struct BoneTrack {
    std::string path;  // below the animator's object, "Hips/Spine/ArmR"
    std::vector<Key<glm::vec3>> positions;
    std::vector<RotationKey> rotations;
    std::vector<Key<glm::vec3>> scales;
};

// The root's movement through the clip, in the model's own space at the clip's start.
struct RootMotionCurve {
    std::vector<Key<glm::vec3>> positions;
    std::vector<RotationKey> rotations;
    bool empty() const { return positions.empty() && rotations.empty(); }
};

// How far the root moved over a stretch of play: `position` in the model's space at the stretch's start,
// `rotation` relative to that start.
struct RootMotionDelta {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // This stretch followed by `next`.
    RootMotionDelta then(const RootMotionDelta& next) const;
};

// An operation called on the animator's object when play crosses `time`.
struct AnimationEvent {
    float time;
    std::string operation;
    OpArg argument;  // none, int, float or string
};

class AnimationClip {
public:
    // Bounds the wraps a looping clip makes within one frame, so that absurd speeds cannot stall the frame.
    static constexpr int MaxLoopsPerFrame = 1000;

    std::string name;
    std::string file;     // for messages
    float length = 1.0f;  // seconds, above 0
    bool loop = false;
    std::vector<BoneTrack> tracks;
    RootMotionCurve rootMotion;
    std::vector<AnimationEvent> events;  // by time; equal times keep file order

    // The events crossed when play moves from `from` to `to` (seconds of play, counted from the first loop's
    // start, not wrapped): those after `from` up to and including `to`, and also those at `from` itself when
    // `includeStart`. A looping clip repeats its events every loop; an event at the clip's end then fires as
    // each loop ends, one at its start as each loop begins.
    void eventsBetween(double from, double to, bool loopPlay, bool includeStart,
                       std::vector<const AnimationEvent*>& out) const;
    // The root's movement from `from` to `to` (seconds of play, as above).
    RootMotionDelta rootMotionBetween(double from, double to, bool loopPlay) const;
    // The time within the clip that play at `seconds` shows.
    double localTime(double seconds, bool loopPlay) const;

private:
    RootMotionDelta rootMotionWithinLoop(double from, double to) const;
};

// A channel's value at `time`: the first key before it, the last after it, linear or slerp between.
glm::vec3 sampleKeys(const std::vector<Key<glm::vec3>>& keys, float time);
glm::quat sampleKeys(const std::vector<RotationKey>& keys, float time);

}  // namespace engine

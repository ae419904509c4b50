#pragma once
// A curve over time given by key frames and sampled with straight lines between them: the shape of a camera
// shake along one axis. Written in content as {"keys": [{"time": 0, "value": 0}, {"time": 0.1, "value": 1}]}.

#include "engine/core/TypeBuilder.h"

#include <vector>

namespace game {

struct Keyframe {
    static constexpr std::string_view typeName = "Keyframe";
    static void describe(engine::TypeBuilder<Keyframe>& type) {
        type.field("time", &Keyframe::time).field("value", &Keyframe::value);
    }

    float time = 0.0f;
    float value = 0.0f;
};

struct AnimationCurve {
    static constexpr std::string_view typeName = "AnimationCurve";
    static void describe(engine::TypeBuilder<AnimationCurve>& type) { type.field("keys", &AnimationCurve::keys); }

    std::vector<Keyframe> keys;  // in time order

    // The value at `time`: 0 without keys; the first or last key's value before or after them; otherwise the
    // straight line between the two keys around it.
    float evaluate(float time) const;
    // Whether the keys are in time order (equal times allowed), as evaluate expects.
    bool inTimeOrder() const;
    // Puts the keys in time order, keeping the file order of equal times.
    void sortKeys();
};

}  // namespace game

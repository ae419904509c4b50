#pragma once
// Holds a bool parameter of an animator at `value` and flips it on request (a button's onClick calling Toggle)
// or by itself every `intervalSeconds` of game time, so a model can show its states without game code: the
// sample figure idles, walks, idles. While enabled it owns the parameter: it sets it every frame (an animator
// starts over at its defaults each time it is enabled, and this keeps it in step).
//
//     {"type": "AnimatorParameterToggle", "parameter": "Walk", "intervalSeconds": 2}

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace engine {

class Animator;

class AnimatorParameterToggle : public Component {
public:
    static constexpr std::string_view typeName = "AnimatorParameterToggle";
    static void describe(TypeBuilder<AnimatorParameterToggle>& type) {
        type.field("animator", &AnimatorParameterToggle::animator)
            .field("parameter", &AnimatorParameterToggle::parameter)
            .field("value", &AnimatorParameterToggle::value)
            .field("intervalSeconds", &AnimatorParameterToggle::intervalSeconds)
            .operation("Toggle", &AnimatorParameterToggle::Toggle);
    }

    // The animator to drive; empty: the one on this object.
    Handle<Animator> animator;
    // The bool parameter it holds.
    std::string parameter;
    // What the parameter is held at now.
    bool value = false;
    // Game seconds between flips by itself; 0 or below: only Toggle flips it.
    float intervalSeconds = 0.0f;

    // Flips `value` and sets it at once; the automatic flips count again from now.
    void Toggle();

protected:
    // Reports a missing animator.
    void start() override;
    void update() override;

private:
    Animator* target() const;
    void apply() const;

    float sinceFlip_ = 0.0f;
};

}  // namespace engine

#pragma once
// Shakes the camera it sits on by moving its local position along three curves. Sits on the main camera,
// which is therefore a child of whatever moves the camera around (the follow rig): the shake is an offset
// from the parent, and it always ends back at a zero offset.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "game/maths/AnimationCurve.h"

namespace game {

class CamShake : public engine::Component {
public:
    static constexpr std::string_view typeName = "CamShake";
    static void describe(engine::TypeBuilder<CamShake>& type) {
        type.field("camShakeY", &CamShake::camShakeY)
            .field("camShakeX", &CamShake::camShakeX)
            .field("camShakeZ", &CamShake::camShakeZ)
            .field("multiplier", &CamShake::multiplier)
            .field("randomize", &CamShake::randomize)
            .field("time", &CamShake::time)
            .operation("Shake", &CamShake::Shake);
    }

    AnimationCurve camShakeY;  // offsets over time, per axis
    AnimationCurve camShakeX;
    AnimationCurve camShakeZ;
    float multiplier = 1.0f;   // scales every shake's intensity
    bool randomize = false;    // flips each axis at random per shake
    // The curves are sampled from 0 up to `time`, advancing by frame time / `time`, so a shake lasts
    // time × time seconds (0.25 s at 0.5).
    float time = 0.5f;

    // Starts a shake of that intensity, running at once until its first frame wait.
    void Shake(float intensity);

protected:
    // Reports curves whose keys are out of time order and puts them in order.
    void awake() override;

private:
    engine::Routine shakeRoutine(float intensity);
};

}  // namespace game

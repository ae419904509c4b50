#pragma once
// Lets a volume slider set a level of the world's mixer: a slider's onValueChanged calls SetLevel with its
// value, 0 to 1, which becomes decibels the way volume controls feel even: 20·log10(value), so half way is
// -6 dB and 1 is 0 dB; 0.0001 and below (0 included) are the mixer's silence, -80 dB. In a scene:
//
//     {"type": "MixerLevelSlider", "parameter": "SFX"}
//     ... "onValueChanged": [{"target": "/Audio", "component": "MixerLevelSlider", "operation": "SetLevel"}]

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace engine {

class AudioMixer;

class MixerLevelSlider : public Component {
public:
    static constexpr std::string_view typeName = "MixerLevelSlider";
    static void describe(TypeBuilder<MixerLevelSlider>& type) {
        type.field("parameter", &MixerLevelSlider::parameter)
            .field("decibels", &MixerLevelSlider::decibels)
            .operation("SetLevel", &MixerLevelSlider::SetLevel);
    }

    // The mixer's exposed parameter this slider sets: "Music" or "SFX".
    std::string parameter = "SFX";
    // The parameter's level as the mixer holds it after the latest SetLevel (read back, not assumed), or
    // when the component started; for inspection and scripts.
    float decibels = 0.0f;

    // Sets the parameter to the level of a slider value, clamped to 0..1. Without a mixer, or with a parameter
    // the mixer lacks, nothing changes and an error names this object.
    void SetLevel(float value);

    // 20·log10(value) for a value clamped to 0..1, never below the mixer's silence (-80 dB).
    static float decibelsOf(float value);

protected:
    // Reports a parameter the mixer does not expose, and reads the level it starts from.
    void start() override;

private:
    // The world's mixer when it has one and it exposes `parameter`; otherwise nullptr, logged as an error.
    AudioMixer* mixer() const;
};

}  // namespace engine

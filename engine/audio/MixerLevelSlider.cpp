/*
 * Turns a linear slider value into decibels and writes it to one exposed mixer parameter. start()
 * and SetLevel both look the mixer up afresh, do nothing more when that fails, and read the level
 * back from the mixer.
 */
#include "engine/audio/MixerLevelSlider.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

float MixerLevelSlider::decibelsOf(float value) {
    // NaN would pass through clamp unchanged, so it is made 0, which is silence.
    const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (clamped <= 0.0f) return AudioMixer::SilentDecibels;
    // 0.5 gives about -6 dB; 0.00001 would give -100 dB and is raised to -80.
    return std::max(20.0f * std::log10(clamped), AudioMixer::SilentDecibels);
}

AudioMixer* MixerLevelSlider::mixer() const {
    AudioSystem* audio = AudioSystem::of(world());
    if (!audio) {
        log::error("MixerLevelSlider on " + object().path() + ": this world has no audio system, so no mixer to set");
        return nullptr;
    }
    if (!audio->mixer().getFloat(parameter)) {
        log::error("MixerLevelSlider on " + object().path() + ": the mixer has no exposed parameter \"" + parameter +
                   "\" (it has Music, SFX)");
        return nullptr;
    }
    return &audio->mixer();
}

void MixerLevelSlider::start() {
    if (AudioMixer* found = mixer()) decibels = *found->getFloat(parameter);
}

void MixerLevelSlider::SetLevel(float value) {
    AudioMixer* found = mixer();
    if (!found) return;
    if (!found->setFloat(parameter, decibelsOf(value))) return;
    decibels = *found->getFloat(parameter);
}

}  // namespace engine

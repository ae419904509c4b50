#pragma once
// Registers the audio components (AudioSource, AudioListener, MixerLevelSlider) with a world's type registry.

namespace engine {
class TypeRegistry;
void registerAudioTypes(TypeRegistry& types);
}  // namespace engine

/*
 * Adds the audio module's three component types to the registry it is given, keeping no state of
 * its own.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerLevelSlider.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
void registerAudioTypes(TypeRegistry& types) {
    types.add<AudioSource>();
    types.add<AudioListener>();
    types.add<MixerLevelSlider>();
}
}  // namespace engine

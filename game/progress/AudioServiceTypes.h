#pragma once
// Registers the sound service's components (AudioPlayer, TimeToLive) and the "GameSettings" asset type with a
// world's type registry. The engine's own audio components are registered by engine::registerAudioTypes.

namespace engine {
class TypeRegistry;
}

namespace game {
void registerAudioServiceTypes(engine::TypeRegistry& types);
}

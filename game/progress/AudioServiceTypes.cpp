/*
 * Makes the sound player known together with the component that ends its surplus effect objects
 * and the asset holding its volumes.
 */
#include "game/progress/AudioServiceTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/progress/AudioPlayer.h"
#include "game/progress/GameSettings.h"
#include "game/progress/TimeToLive.h"

namespace game {
void registerAudioServiceTypes(engine::TypeRegistry& types) {
    types.add<AudioPlayer>();
    types.add<TimeToLive>();
    types.add<GameSettings>();
}
}  // namespace game

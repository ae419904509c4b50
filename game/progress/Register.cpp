// The progress folder's content types: the coin service, the sound service and the "GameSettings" asset.

#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/progress/AudioPlayer.h"
#include "game/progress/CurrencyManager.h"
#include "game/progress/CurrencyUi.h"
#include "game/progress/GameSettings.h"
#include "game/progress/TimeToLive.h"

namespace game {
void registerProgressTypes(engine::TypeRegistry& types) {
    types.add<CurrencyManager>();
    types.add<CurrencyUi>();
    types.add<AudioPlayer>();
    types.add<TimeToLive>();
    types.add<GameSettings>();
}
}  // namespace game

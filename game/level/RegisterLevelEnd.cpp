/*
 * Adds the level-end components to the registry it is given. registerLevelTypes adds the same
 * types except LevelRewardedAd, so a change to this list may concern both functions.
 */
#include "game/level/RegisterLevelEnd.h"

#include "engine/core/TypeRegistry.h"
#include "game/level/GameOverScrn.h"
#include "game/level/GirlDancing.h"
#include "game/level/LevelPanelControls.h"
#include "game/level/LevelRewardedAd.h"
#include "game/level/TimeManager.h"
#include "game/level/TriggerCheck.h"

namespace game {
void registerLevelEndTypes(engine::TypeRegistry& types) {
    types.add<GameOverScrn>();
    types.add<GirlDancing>();
    types.add<LevelPanelControls>();
    types.add<LevelRewardedAd>();
    types.add<TimeManager>();
    types.add<TriggerCheck>();
}
}  // namespace game

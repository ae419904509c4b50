// The level folder's components: the level's manager, its layout controllers, the wave system and the scene switches.

#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/level/Beltlevelmanager.h"
#include "game/level/EnemyWaveSystem.h"
#include "game/level/GameMangaer.h"
#include "game/level/PanelSwitch.h"
#include "game/level/Turnoffalllevelsbelts.h"
#include "game/level/destructionmodeingame.h"
#include "game/level/monstermodeingame.h"

namespace game {
void registerLevelTypes(engine::TypeRegistry& types) {
    types.add<GameMangaer>();
    types.add<EnemyWaveSystem>();
    types.add<Beltlevelmanager>();
    types.add<destructionmodeingame>();
    types.add<monstermodeingame>();
    types.add<Turnoffalllevelsbelts>();
    types.add<PanelSwitch>();
}
}  // namespace game

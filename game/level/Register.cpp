// The level folder's components: the level's manager, its layout controllers, the wave system, the scene switches,
// and the level's end (panels, rewarded videos, countdowns, coins and the girl).

#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/level/Beltlevelmanager.h"
#include "game/level/AreaColliderTrigger.h"
#include "game/level/EnemyWaveSystem.h"
#include "game/level/GameMangaer.h"
#include "game/level/GameOverScrn.h"
#include "game/level/GirlDancing.h"
#include "game/level/LevelPanelControls.h"
#include "game/level/Multiplayeringame.h"
#include "game/level/PanelSwitch.h"
#include "game/level/PauseOnFocusLoss.h"
#include "game/level/TimeManager.h"
#include "game/level/TriggerCheck.h"
#include "game/level/Turnoffalllevelsbelts.h"
#include "game/level/destructionmodeingame.h"
#include "game/level/monstermodeingame.h"

namespace game {
void registerLevelTypes(engine::TypeRegistry& types) {
    types.add<GameMangaer>();
    types.add<EnemyWaveSystem>();
    types.add<AreaColliderTrigger>();
    types.add<Beltlevelmanager>();
    types.add<destructionmodeingame>();
    types.add<monstermodeingame>();
    types.add<Multiplayeringame>();
    types.add<Turnoffalllevelsbelts>();
    types.add<PanelSwitch>();
    types.add<PauseOnFocusLoss>();
    types.add<GameOverScrn>();
    types.add<GirlDancing>();
    types.add<LevelPanelControls>();
    types.add<TimeManager>();
    types.add<TriggerCheck>();
}
}  // namespace game

// The menu folder's components and data assets (the loading scene and "MainMenu").

#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/menu/Beltselection.h"
#include "game/menu/DestructionMode.h"
#include "game/menu/DisplayTurntable.h"
#include "game/menu/MainMangaer.h"
#include "game/menu/MonsterMode.h"
#include "game/menu/Multiplayer.h"
#include "game/menu/PlayerStatus.h"
#include "game/menu/PlayerUpgradeManager.h"
#include "game/menu/PlayerUpgradeSystem.h"
#include "game/menu/SettingMananger.h"
#include "game/menu/ShownItemName.h"
#include "game/menu/UpgradeManager.h"
#include "game/menu/UrlScriptable.h"
#include "game/menu/WeaponSelection.h"
#include "game/menu/WeaponUpgradeSystem.h"
#include "game/menu/characterSelection.h"
#include "game/menu/levelselection.h"
#include "game/menu/loadingscreen.h"
#include "game/menu/urlscript.h"
#include "game/menu/weaponstatusatstart.h"

namespace game {
// Hands the menu's component and data asset classes to the type registry. A class is passed as a
// template argument, so a new one needs both its header included above and its own add line here.
void registerMenuTypes(engine::TypeRegistry& types) {
    types.add<loadingscreen>();
    types.add<MainMangaer>();
    types.add<Beltselection>();
    types.add<levelselection>();
    types.add<DestructionMode>();
    // ModeLevelList has no line of its own: MonsterMode takes over its fields and the Select
    // operation by inheriting its description.
    types.add<MonsterMode>();
    types.add<Multiplayer>();
    types.add<characterSelection>();
    types.add<WeaponSelection>();
    // A data asset and not a component: PlayerUpgradeSystem, added next, loads instances of it by
    // name through the world's resources.
    types.add<PlayerUpgradeManager>();
    types.add<PlayerUpgradeSystem>();
    types.add<PlayerStatus>();
    types.add<UpgradeManager>();
    types.add<WeaponUpgradeSystem>();
    types.add<weaponstatusatstart>();
    types.add<SettingMananger>();
    types.add<UrlScriptable>();
    types.add<urlscript>();
    types.add<ShownItemName>();
    types.add<DisplayTurntable>();
}
}  // namespace game

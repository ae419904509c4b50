/*
 * Runs the shared list flow on top of the buttons, images, key and number that subclasses supply.
 * onEnable shows the locks only once, so a later change to the stored count does not alter this
 * list.
 */
#include "game/menu/LevelList.h"

#include "engine/core/World.h"
#include "engine/core/KeyValueStore.h"
#include "game/menu/LevelLoading.h"
#include "game/menu/LockDisplay.h"

namespace game::menu {

void LevelList::onEnable() {
    if (locksShown_) return;
    locksShown_ = true;
    engine::KeyValueStore& store = world().store();
    const std::string key = unlockKey();
    const int unlocked = store.getInt(key, 1);
    store.setInt(key, unlocked);
    showLocks(buttons(), lockImages(), unlocked, *this);
}

void LevelList::selectLevel(int levelNumber) {
    // Stored before the load begins, because the level scene reads this number.
    chosenLevel() = levelNumber;
    startRoutine(LoadAsynchronously(world()));
}

}  // namespace game::menu

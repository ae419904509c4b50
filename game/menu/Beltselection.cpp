/*
 * Applies the belt locks once, guarded by a flag, and records the chosen belt. Unlike LevelList,
 * it reads its unlock count without writing it back.
 */
#include "game/menu/Beltselection.h"

#include "engine/core/World.h"
#include "engine/core/KeyValueStore.h"
#include "game/menu/LockDisplay.h"
#include "game/progress/ProgressKeys.h"

namespace game {

void Beltselection::onEnable() {
    if (locksShown_) return;
    locksShown_ = true;
    menu::showLocks(beltButtons, beltLockedImg, world().store().getInt(keys::beltunlock, 1), *this);
}

void Beltselection::Selectbelt(int _beltType) { beltNum = _beltType; }

}  // namespace game

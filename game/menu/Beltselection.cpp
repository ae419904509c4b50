#include "game/menu/Beltselection.h"

#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "game/menu/LockDisplay.h"
#include "game/progress/ProgressKeys.h"

namespace game {

void Beltselection::start() {
    menu::showLocks(beltButtons, beltLockedImg, world().store().getInt(keys::beltunlock, 1), *this);
}

void Beltselection::Selectbelt(int _beltType) { beltNum = _beltType; }

}  // namespace game

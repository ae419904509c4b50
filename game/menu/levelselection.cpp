/*
 * Forms the unlock key afresh from the current belt number at each call.
 */
#include "game/menu/levelselection.h"

#include "game/progress/ProgressKeys.h"

namespace game {

std::string levelselection::unlockKey() const {
    return keys::indexed(keys::lvlunlock, selections::Beltselection::beltNum);
}

}  // namespace game

/*
 * Names the store key that holds the monster levels' unlock progress.
 */
#include "game/menu/MonsterMode.h"

#include "game/progress/ProgressKeys.h"

namespace game {

std::string MonsterMode::unlockKey() const { return std::string(keys::Monlvlunlock); }

}  // namespace game

/*
 * Supplies the store key under which the shared list keeps its unlock count.
 */
#include "game/menu/DestructionMode.h"

#include "game/progress/ProgressKeys.h"

namespace game {

std::string DestructionMode::unlockKey() const { return std::string(keys::Deslvlunlock); }

}  // namespace game

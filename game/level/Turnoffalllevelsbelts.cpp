/*
 * Switches off a whole list of objects in one call.
 */
#include "game/level/Turnoffalllevelsbelts.h"

#include "engine/core/SceneObject.h"

namespace game {

void Turnoffalllevelsbelts::turrnoff() {
    for (const auto& level : beltlevels)
        if (level) level->setActive(false);
}

}  // namespace game

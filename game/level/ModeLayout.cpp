/*
 * Activates a random environment, then starts the layout the subclass chooses.
 */
#include "game/level/ModeLayout.h"

namespace game {

void ModeLayout::start() {
    activateRandomEnvironment(*this, randomenviroment);
    startLayout(*this, Levels, chosenLevel(), numberName());
}

}  // namespace game

/*
 * On start, activates a random environment, then starts the layout numbered by the static
 * DeslevelNumber.
 */
#include "game/level/destructionmodeingame.h"

#include "game/level/LayoutStart.h"
#include "game/progress/Selections.h"

namespace game {

void destructionmodeingame::start() {
    activateRandomEnvironment(*this, randomenviroment);
    startLayout(*this, Levels, selections::DestructionMode::DeslevelNumber, "destruction level number");
}

}  // namespace game

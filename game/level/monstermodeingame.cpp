/*
 * On start, activates a random environment, then starts the layout numbered by the monster mode's
 * static DeslevelNumber.
 */
#include "game/level/monstermodeingame.h"

#include "game/level/LayoutStart.h"
#include "game/progress/Selections.h"

namespace game {

void monstermodeingame::start() {
    activateRandomEnvironment(*this, randomenviroment);
    startLayout(*this, Levels, selections::MonsterMode::DeslevelNumber, "monster level number");
}

}  // namespace game

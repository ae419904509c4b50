/*
 * Hands the belt's layouts and the selected level number to startLayout on start.
 */
#include "game/level/Beltlevelmanager.h"

#include "game/level/LayoutStart.h"
#include "game/progress/Selections.h"

namespace game {

void Beltlevelmanager::start() {
    startLayout(*this, Levels, selections::levelselection::levelNumber, "level number");
}

}  // namespace game

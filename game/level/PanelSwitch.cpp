/*
 * Switches the object that carries this component on or off.
 */
#include "game/level/PanelSwitch.h"

#include "engine/core/SceneObject.h"

namespace game {

void PanelSwitch::Show() { object().setActive(true); }

void PanelSwitch::Hide() { object().setActive(false); }

}  // namespace game

/*
 * Forwards a control's quit request to the world, and deactivates the whole object on waking where
 * the device cannot quit.
 */
#include "engine/ui/QuitButton.h"

#include "engine/core/DeviceServices.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

void QuitButton::Quit() {
    log::info("quitting: " + object().path() + " was pressed");
    world().requestQuit();
}

void QuitButton::awake() {
    if (!world().device().canQuit()) object().setActive(false);
}

}  // namespace engine

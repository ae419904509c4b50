/*
 * Compares each button's position with the unlock count and sets the button and its lock image to
 * match. Gaps in either list are logged and do not stop the loop.
 */
#include "game/menu/LockDisplay.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/level/SceneLists.h"

#include <string>

namespace game::menu {

void showLocks(const std::vector<engine::Handle<engine::Button>>& buttons,
               const std::vector<engine::Handle<engine::SceneObject>>& lockImages, int unlocked,
               const engine::Component& owner) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Positions count from 0 and levels from 1. With 3 unlocked, i = 2 gives 3 > 3 and stays
        // open, while i = 3 gives 4 > 3 and is locked.
        const bool locked = static_cast<int>(i) + 1 > unlocked;
        engine::Button* button = buttons[i].get();
        // Skipping here also leaves this position's lock image untouched.
        if (!button) {
            engine::log::error(describeOwner(owner) + ": button " + std::to_string(i) + " is not set");
            continue;
        }
        // Only ever disables: calling again with a higher count hides the lock image but does not
        // make the button pressable again.
        if (locked) button->interactable = false;
        // The image list may be shorter than the button list, so the index is checked first.
        engine::SceneObject* lock = i < lockImages.size() ? lockImages[i].get() : nullptr;
        if (lock)
            lock->setActive(locked);
        else
            engine::log::error(describeOwner(owner) + ": button " + std::to_string(i) + " has no lock image");
    }
}

}  // namespace game::menu

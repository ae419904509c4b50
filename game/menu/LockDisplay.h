#pragma once
// The locks of a list of level or belt buttons: with n unlocked, the button at position i (from 0) is locked
// when i + 1 > n (not pressable, its lock image shown); the others have their lock image hidden and stay as the
// scene has them. A lock image missing for a button is logged and that button's lock is skipped.

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

#include <vector>

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace game::menu {

void showLocks(const std::vector<engine::Handle<engine::Button>>& buttons,
               const std::vector<engine::Handle<engine::SceneObject>>& lockImages, int unlocked,
               const engine::Component& owner);

}  // namespace game::menu

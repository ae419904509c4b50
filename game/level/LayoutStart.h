#pragma once
// What every layout controller does when its object becomes active: activate the layout of the chosen level
// (numbered from 1), optionally after a randomly picked environment, and then ask the level manager to place
// the fighter. Activating the layout wakes its wave system, so the start point is known by then.

#include "engine/core/Handle.h"

#include <string_view>
#include <vector>

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace game {

using SceneObjectList = std::vector<engine::Handle<engine::SceneObject>>;

// Activates `levels` element `levelNumber` - 1 and calls GameMangaer.characteractive. A level number
// without a layout, or a missing level manager, is logged and nothing is placed. `numberName` names the
// selection in messages ("level number").
void startLayout(const engine::Component& controller, const SceneObjectList& levels, int levelNumber,
                 std::string_view numberName);

// Activates an environment picked uniformly from `environments`; an empty list is logged.
void activateRandomEnvironment(engine::Component& controller, const SceneObjectList& environments);

}  // namespace game

#pragma once
// The notice that coins are short, shared by the shops and the upgrade panels: the sound "Sorrysound", and the
// panel's buyWarning object shown for one second of game time. Runs may overlap; each hides the notice one
// second after its own start.

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneObject;
}

namespace game::menu {

inline constexpr double BuyWarningSeconds = 1.0;

engine::Routine showBuyWarning(engine::Handle<engine::SceneObject> notice);

}  // namespace game::menu

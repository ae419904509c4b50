#pragma once
// The notice that coins are short, shared by the shops, the upgrade panels and the wheel's paid spin: the sound
// "Sorrysound", and the panel's buyWarning object shown for one second of game time. Runs may overlap; each
// hides the notice one second after its own start. It sits with the coin service so that every folder that
// charges coins can show it.

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneObject;
}

namespace game {

inline constexpr double BuyWarningSeconds = 1.0;

engine::Routine showBuyWarning(engine::Handle<engine::SceneObject> notice);

}  // namespace game

#pragma once
// The level launch that the level lists and the versus countdown share: "01_Game" loads in the background
// behind the menu's loading screen, whose bar and percentage follow the load, and replaces the menu as soon as
// it is loaded.

#include "engine/core/Routine.h"

#include <string_view>

namespace engine {
class World;
}

namespace game::menu {

inline constexpr std::string_view LevelScene = "01_Game";

// Begins the load with the time scale at 1 and shows MainMangaer's LoadingScreen, then once a frame sets its
// slider and percentage text until the load is done. A load that fails is logged and the loading screen
// hidden again, so the menu stays usable.
engine::Routine LoadAsynchronously(engine::World& world);

}  // namespace game::menu

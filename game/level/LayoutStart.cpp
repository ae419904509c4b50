/*
 * Opens a level by activating its layout and then having the manager found through
 * `GameMangaer::instance` place the fighter. A failed activation returns before the manager is
 * asked, so no fighter is placed without a layout. Picking an environment is a separate step that
 * the controller calls itself.
 */
#include "game/level/LayoutStart.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/level/GameMangaer.h"
#include "game/level/SceneLists.h"

#include <string>

namespace game {

void startLayout(const engine::Component& controller, const SceneObjectList& levels, int levelNumber,
                 std::string_view numberName) {
    const std::string reason = std::string(numberName) + " " + std::to_string(levelNumber);
    if (!activateListElement(levels, levelNumber - 1, "Levels", reason, controller)) return;
    GameMangaer* manager = GameMangaer::instance.get();
    if (!manager) {
        engine::log::error(describeOwner(controller) + ": no GameMangaer in the scene to place the fighter");
        return;
    }
    manager->characteractive();
}

void activateRandomEnvironment(engine::Component& controller, const SceneObjectList& environments) {
    // The upper bound is exclusive: three environments give 0, 1 or 2.
    const int pick = controller.world().random().range(0, static_cast<int>(environments.size()));
    activateListElement(environments, pick, "randomenviroment", "the random environment", controller);
}

}  // namespace game

/*
 * Turns a loss of focus into a press of the pause control on the manager beside it.
 */
#include "game/level/PauseOnFocusLoss.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/level/GameMangaer.h"

namespace game {

void PauseOnFocusLoss::update() {
    if (!world().input().lostFocusThisFrame()) return;
    GameMangaer* manager = object().getComponent<GameMangaer>();
    if (!manager) {
        engine::log::warning("PauseOnFocusLoss on " + object().path() + ": no GameMangaer beside it to pause");
        return;
    }
    // An unset pausebtn counts as off screen. The time scale test then leaves a level that is
    // already frozen alone.
    const bool pauseOnScreen = manager->pausebtn && manager->pausebtn->activeInHierarchy();
    if (pauseOnScreen && world().time().timeScale() > 0.0f) manager->pausebutton();
}

}  // namespace game

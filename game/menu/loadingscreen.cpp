/*
 * Waits a second, then loads the menu scene in the background, polling once a frame to update the
 * bar and percentage until the load is done or has failed.
 */
#include "game/menu/loadingscreen.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/menu/Percent.h"

#include <memory>
#include <string>

namespace game {

void loadingscreen::start() { startRoutine(LoadMainMenu()); }

void loadingscreen::show(float progress) {
    // Text and bar share this fraction, so they agree: progress 0.9 gives 1, shown as "100%" and a
    // full bar.
    const float fraction = menu::loadFraction(progress);
    if (engine::Text* text = LoadingScreenPercentText.get())
        text->text = std::to_string(menu::wholePercent(fraction)) + "%";
    if (engine::Slider* bar = slider.get()) bar->setValue(fraction);
}

engine::Routine loadingscreen::LoadMainMenu() {
    co_await engine::waitSeconds(1.0);
    const std::shared_ptr<engine::SceneLoad> load = world().scenes().loadSceneAsync(MenuBuildIndex);
    // Puts game time back to normal speed, so the menu does not inherit a slowed or stopped clock.
    world().time().setTimeScale(1.0f);
    while (!load->isDone()) {
        if (load->failed()) {
            // Logged by the scene manager with the file and the field; nothing else can start the game.
            engine::log::error("the menu could not be loaded: " + load->error());
            if (engine::Text* text = LoadingScreenPercentText.get()) text->text = "The menu could not be loaded";
            co_return;
        }
        show(load->progress());
        // Yields once per round; without it the loop would hold up the frame and no progress could
        // be drawn.
        co_await engine::nextFrame();
    }
}

}  // namespace game

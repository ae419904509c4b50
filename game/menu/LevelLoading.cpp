/*
 * Loads the level scene as a coroutine that reports its progress once per frame. Both helpers look
 * up MainMangaer again on each call instead of keeping a pointer across frames, and the load goes
 * on without one.
 */
#include "game/menu/LevelLoading.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/menu/MainMangaer.h"
#include "game/menu/Percent.h"

#include <memory>
#include <string>

namespace game::menu {
namespace {

void showLoadingScreen(bool shown) {
    MainMangaer* menu = MainMangaer::instance.get();
    if (!menu) {
        engine::log::warning("no MainMangaer in play: the level loads without a loading screen");
        return;
    }
    if (engine::SceneObject* screen = menu->LoadingScreen.get()) screen->setActive(shown);
}

void showProgress(float progress) {
    MainMangaer* menu = MainMangaer::instance.get();
    if (!menu) return;
    // The same fraction feeds the text and the bar, so the two agree; a whole percentage of 42 is
    // written as "42%".
    const float fraction = loadFraction(progress);
    if (engine::Text* text = menu->LoadingScreenPercentText.get())
        text->text = std::to_string(wholePercent(fraction)) + "%";
    if (engine::Slider* bar = menu->slider.get()) bar->setValue(fraction);
}

}  // namespace

engine::Routine LoadAsynchronously(engine::World& world) {
    // The shared pointer lives in the coroutine, so the load object stays valid between frames.
    const std::shared_ptr<engine::SceneLoad> load = world.scenes().loadSceneAsync(LevelScene);
    // The earlier time scale is not kept, so it stays at 1 even when the load fails.
    world.time().setTimeScale(1.0f);
    showLoadingScreen(true);
    // Failure is tested inside the loop, so it is noticed only while isDone() is still false.
    while (!load->isDone()) {
        if (load->failed()) {
            // The scene manager has logged what is broken; the player stays in a menu that still works.
            engine::log::error("the level could not be started: " + load->error());
            showLoadingScreen(false);
            co_return;
        }
        showProgress(load->progress());
        // Gives the frame back to the engine; without this the loop would spin without returning
        // control.
        co_await engine::nextFrame();
    }
}

}  // namespace game::menu

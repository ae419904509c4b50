/*
 * Passes presses on the level's panels to the level manager. Each handler looks the manager up at
 * the moment of the press, so no reference is kept across scene reloads, and a press without a
 * manager is logged and does nothing else. Rewarded videos take a separate path through
 * RewardedVideos::current and do not need the manager.
 */
#include "game/level/LevelPanelControls.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/ads/RewardedVideos.h"
#include "game/level/GameMangaer.h"

#include <string>

namespace game {

// `operation` serves only the message. The result is null once the error is logged, so callers
// must test it.
GameMangaer* LevelPanelControls::manager(std::string_view operation) const {
    GameMangaer* found = GameMangaer::instance.get();
    if (!found)
        engine::log::error("LevelPanelControls on " + object().path() + ": " + std::string(operation) +
                           " was pressed, but there is no GameMangaer in the scene");
    return found;
}

void LevelPanelControls::next() {
    if (GameMangaer* m = manager("next")) m->next();
}
void LevelPanelControls::onrestart() {
    if (GameMangaer* m = manager("onrestart")) m->onrestart();
}
void LevelPanelControls::Home() {
    if (GameMangaer* m = manager("Home")) m->Home();
}
void LevelPanelControls::Homerefpausenandfail() {
    if (GameMangaer* m = manager("Homerefpausenandfail")) m->Homerefpausenandfail();
}
void LevelPanelControls::levelfail() {
    if (GameMangaer* m = manager("levelfail")) m->levelfail();
}
void LevelPanelControls::timeon() {
    if (GameMangaer* m = manager("timeon")) m->timeon();
}
void LevelPanelControls::resume() {
    if (GameMangaer* m = manager("resume")) m->resume();
}
void LevelPanelControls::pausebutton() {
    if (GameMangaer* m = manager("pausebutton")) m->pausebutton();
}

// `Num` is handed on unchanged and unchecked here.
void LevelPanelControls::ShowRewardedAd(int Num) {
    if (IRewardedVideos* videos = RewardedVideos::current())
        videos->ShowRewardedAd(Num);
    else
        engine::log::error("LevelPanelControls on " + object().path() + ": a rewarded video (code " +
                           std::to_string(Num) + ") was asked for, but there is no RewardedAdManager in the scene");
}

}  // namespace game

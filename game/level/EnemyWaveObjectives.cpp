// The wave system's countdown start and its per-frame objective check.

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/level/EnemyWaveSystem.h"
#include "game/level/GameMangaer.h"
#include "game/level/SceneLists.h"
#include "game/level/TimeManager.h"

namespace game {
namespace {

constexpr int FailPanel = 1;  // GameMangaer.panels: the fail panel
constexpr int HudPanel = 3;   //                     the in-level HUD

}  // namespace

// Whether or not a GameMangaer exists, the countdown is started; only the display depends on the
// manager, so a missing one costs the error line and not the timer.
void EnemyWaveSystem::startCountdown() {
    GameMangaer* manager = GameMangaer::instance.get();
    if (isbonuslevel || istimelimitlevel) {
        TimeManager::IstimeStart = true;
        if (manager) {
            manager->showProgressBar(false);
            setReferenceActive(manager->timeimage, true, "timeimage", *manager);
            if (isbonuslevel) setReferenceActive(manager->coincounterbox, true, "coincounterbox", *manager);
        } else {
            engine::log::error("EnemyWaveSystem on " + object().path() +
                               ": no GameMangaer in the scene to show the countdown");
        }
    }
    TimeManager::TotalTime = Leveltime;
}

void EnemyWaveSystem::lateUpdate() {
    GameMangaer* manager = GameMangaer::instance.get();
    if (!manager || manager->isgamecompleted) return;
    // A girl mission is decided here alone: clearing the waves is not enough until Girlisfree is
    // set, and the return keeps obj1 and timefinish from being looked at.
    if (Girlmission) {
        if (obj0 && Girlisfree) startRoutine(manager->levelcomprocedure());
        return;
    }
    // The win is tested before the loss, so if obj0 and timefinish are both true in the same
    // frame, the level counts as won.
    if (obj0 || obj1)
        startRoutine(manager->levelcomprocedure());
    else if (timefinish)
        timeLimitLoss();
}

void EnemyWaveSystem::timeLimitLoss() {
    GameMangaer& manager = *GameMangaer::instance;
    // From the next frame lateUpdate returns at its first test, and the falling-box cycle starts
    // no new box.
    manager.isgamecompleted = true;
    if (engine::SceneObject* hud = listElement(manager.panels, HudPanel, "panels", "the in-level HUD", manager))
        hud->setActive(false);
    activateListElement(manager.panels, FailPanel, "panels", "the fail panel", manager);
    world().time().setTimeScale(0.0f);
}

}  // namespace game

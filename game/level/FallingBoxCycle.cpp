// The falling-box cycle of a level: while the level runs, unpaused and not ended, and its layout drops boxes,
// one cycle at a time places the pooled warning marker where the fighter stands; the marker drops the box and,
// once it has landed, retires and lets the next cycle begin (game/props/Fallingobject).

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/level/EnemyWaveSystem.h"
#include "game/level/GameMangaer.h"
#include "game/unit/PoolHooks.h"

namespace game {

void GameMangaer::lateUpdate() {
    if (!usefallitem || isboxfalling || isgamecompleted || isgamefailed) return;
    const EnemyWaveSystem* layout = EnemyWaveSystem::instance.get();
    if (!layout || !layout->fallingboxes) return;
    isboxfalling = true;
    startRoutine(Fallobject());
}

engine::Routine GameMangaer::Fallobject() {
    co_await engine::waitSeconds(FallingBoxDelay);
    if (isgamecompleted) co_return;  // the cycle stays under way: no box after the end
    engine::SceneObject* fighter = instantiatedPlayer.get();
    if (!fighter || isgamefailed) {
        // The fighter is down and gone: nothing to aim at. The cycle ends; the next one waits for the revive.
        isboxfalling = false;
        co_return;
    }
    IObjectPool* pool = PoolHooks::pool();
    if (!pool || !pool->SpawnFromPoolonlyforpos("Warning", fighter->transform().position())) {
        // Left under way, so a level without the marker logs this once rather than every 5 seconds.
        engine::log::warning(object().path() + ": no pooled \"Warning\" marker; no boxes fall in this level");
    }
}

}  // namespace game

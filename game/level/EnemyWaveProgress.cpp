// The wave system's advance from wave to wave: releasing a wave, counting its destroyed units, opening its
// boundary and moving the camera's area on.

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/camera/CamSlowMotionDelay.h"
#include "game/camera/CameraFollow.h"
#include "game/enemy/EnemyManager.h"
#include "game/level/AreaColliderTrigger.h"
#include "game/level/EnemyWaveSystem.h"

namespace game {

void EnemyWaveSystem::StartNewWave() {
    // Once the last wave is cleared currentWave equals the number of waves, so this test also
    // covers a release asked for after the end.
    if (currentWave < 0 || currentWave >= static_cast<int>(EnemyWaves.size())) return;
    for (const auto& unit : EnemyWaves[currentWave].EnemyList)
        if (unit) unit->setActive(true);
    // The string is the name under which describe registers the operation, so the two must be
    // changed together.
    invoke("SetEnemyTactics", TacticsDelay);
}

void EnemyWaveSystem::SetEnemyTactics() { EnemyManager::SetEnemyTactics(); }

void EnemyWaveSystem::onUnitDestroy(engine::SceneObject* unit) {
    if (currentWave < 0 || currentWave >= static_cast<int>(EnemyWaves.size())) return;
    EnemyWave& wave = EnemyWaves[currentWave];
    wave.RemoveEnemyFromWave(unit);
    // Only the current wave is looked at, and it ends when its list is empty. With three waves,
    // emptying the first takes currentWave from 0 to 1 and opens the first boundary.
    if (!wave.waveComplete()) return;
    ++currentWave;
    if (!allWavesCompleted()) {
        UpdateAreaColliders();
        return;
    }
    startRoutine(LevelComplete());
    // Set in the same call that starts the routine, so the objective check does not wait for the
    // slow motion to finish.
    obj0 = true;
}

bool EnemyWaveSystem::allWavesCompleted() const {
    return std::all_of(EnemyWaves.begin(), EnemyWaves.end(), [](const EnemyWave& wave) { return wave.waveComplete(); });
}

void EnemyWaveSystem::UpdateAreaColliders() {
    const int waveCount = static_cast<int>(EnemyWaves.size());
    // Wave 0 has no wave before it. At currentWave 2 the boundary opened is that of EnemyWaves[1].
    if (currentWave > 0 && currentWave <= waveCount) {
        if (engine::BoxCollider* passed = EnemyWaves[currentWave - 1].AreaCollider.get()) {
            passed->isTrigger = true;
            passed->setEnabled(true);
            auto* trigger = passed->object().getComponent<AreaColliderTrigger>();
            // A trigger component already on the boundary is reused, so repeated calls do not
            // stack a second one.
            if (!trigger) trigger = passed->object().addComponent<AreaColliderTrigger>();
            trigger->EnemyWaveSystem = this;
        }
    }
    // Stays null past the last wave or when the wave has no boundary, and the camera is then given
    // null too, so it does not keep the area of the wave before.
    engine::BoxCollider* area = currentWave < waveCount ? EnemyWaves[currentWave].AreaCollider.get() : nullptr;
    if (area) area->object().setActive(true);
    if (auto* camera = world().findObjectOfType<CameraFollow>()) camera->CurrentAreaCollider = area;
}

engine::Routine EnemyWaveSystem::LevelComplete() {
    if (!activateSlowMotionOnLastHit) co_return;
    engine::Camera* camera = engine::findMainCamera(world());
    auto* slowMotion = camera ? camera->getComponent<CamSlowMotionDelay>() : nullptr;
    if (!slowMotion) co_return;
    slowMotion->StartSlowMotionDelay(effectDuration);
    co_await engine::waitSeconds(effectDuration);
}

}  // namespace game

/*
 * Prepares a layout's waves and starts the fight. Waking publishes the system and hides the units,
 * enabling it subscribes to unit destruction and freezes time, and start sizes the progress bar
 * and releases wave 0. From then on onUnitDestroy moves the waves along.
 */
#include "game/level/EnemyWaveSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "game/enemy/EnemyActions.h"
#include "game/level/GameMangaer.h"

#include <algorithm>

namespace game {

void EnemyWaveSystem::awake() {
    instance = this;
    LevelHooks::setAttackerLimit(this);
    if (!enabled()) return;
    for (EnemyWave& wave : EnemyWaves) {
        // Empty handles must go first, because the next loop dereferences each entry without a
        // test.
        std::erase_if(wave.EnemyList, [](const engine::Handle<engine::SceneObject>& unit) { return !unit; });
        for (const auto& unit : wave.EnemyList) unit->setActive(false);
    }
}

void EnemyWaveSystem::onEnable() {
    EnemyActions::OnUnitDestroy.add(this, [this](engine::SceneObject* unit) { onUnitDestroy(unit); });
    world().time().setTimeScale(0.0f);
}

void EnemyWaveSystem::onDisable() { EnemyActions::OnUnitDestroy.remove(this); }

void EnemyWaveSystem::start() {
    for (const EnemyWave& wave : EnemyWaves) totalEnemies += static_cast<int>(wave.EnemyList.size());
    if (GameMangaer* manager = GameMangaer::instance.get())
        if (engine::Slider* bar = manager->Progressbar.get()) bar->setMaxValue(static_cast<float>(totalEnemies));
    startCountdown();
    instance = this;
    LevelHooks::setAttackerLimit(this);
    // The two calls below both read currentWave, so it is reset before them.
    currentWave = 0;
    UpdateAreaColliders();
    StartNewWave();
}

}  // namespace game

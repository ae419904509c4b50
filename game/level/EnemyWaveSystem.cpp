#include "game/level/EnemyWaveSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <algorithm>

namespace game {

void EnemyWaveSystem::awake() {
    instance = this;
    LevelHooks::setAttackerLimit(this);
    if (!enabled()) return;
    for (EnemyWave& wave : EnemyWaves) {
        std::erase_if(wave.EnemyList, [](const engine::Handle<engine::SceneObject>& unit) { return !unit; });
        for (const auto& unit : wave.EnemyList) unit->setActive(false);
    }
}

void EnemyWaveSystem::onEnable() { world().time().setTimeScale(0.0f); }

}  // namespace game

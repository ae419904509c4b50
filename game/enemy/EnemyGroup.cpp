/*
 * Counts units announced destroyed while it is enabled, and deals the tactics once through a timer
 * set at start.
 */
#include "game/enemy/EnemyGroup.h"

#include "game/enemy/EnemyActions.h"
#include "game/enemy/EnemyManager.h"

namespace game {

void EnemyGroup::onEnable() {
    // Registered under this, the key onDisable uses to remove it.
    EnemyActions::OnUnitDestroy.add(this, [this](engine::SceneObject* unit) { onUnitDestroy(unit); });
}

void EnemyGroup::onDisable() { EnemyActions::OnUnitDestroy.remove(this); }

void EnemyGroup::start() { invoke("SetEnemyTactics", tacticsDelay); }

void EnemyGroup::SetEnemyTactics() { EnemyManager::SetEnemyTactics(); }

void EnemyGroup::onUnitDestroy(engine::SceneObject* unit) {
    if (unit) ++unitsDestroyed;
}

}  // namespace game

/*
 * Starts the next wave when an object tagged "Player" enters, then destroys its own object. Other
 * colliders are ignored; with no wave system linked, the boundary is still removed.
 */
#include "game/level/AreaColliderTrigger.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/level/EnemyWaveSystem.h"

namespace game {

void AreaColliderTrigger::describe(engine::TypeBuilder<AreaColliderTrigger>& type) {
    type.field("EnemyWaveSystem", &AreaColliderTrigger::EnemyWaveSystem);
}

void AreaColliderTrigger::onTriggerEnter(engine::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    if (game::EnemyWaveSystem* waves = EnemyWaveSystem.get()) waves->StartNewWave();
    world().destroy(object());
}

}  // namespace game

/*
 * Starts a timed hide at each activation; without a positive time no routine runs and the object
 * stays until other code hides it.
 */
#include "game/projectiles/PooledLifetime.h"

#include "engine/core/SceneObject.h"

namespace game {

void PooledLifetime::onEnable() {
    if (seconds > 0.0f) startRoutine(hideRoutine());
}

engine::Routine PooledLifetime::hideRoutine() {
    co_await engine::waitSeconds(seconds);
    object().setActive(false);
}

}  // namespace game

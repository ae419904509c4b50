/*
 * Keeps a unit's hit points in range and announces the remaining fraction after each call, with
 * "Death" sent before the announcement.
 */
#include "game/unit/HealthSystem.h"

#include "engine/core/SceneObject.h"
#include "game/progress/DifficultyNpc.h"

#include <algorithm>

namespace game {

void HealthSystem::start() {
    MaxHp += DifficultyNpc::HealthToIncrease(MaxHp);
    CurrentHp = MaxHp;
    SendHealthUpdateEvent();
}

void HealthSystem::SubstractHealth(float damage) {
    if (!invulnerable) {
        // Clamping makes a lethal hit land on exactly 0, which isDead() compares against. The
        // inner max keeps the upper bound from falling below the lower one.
        CurrentHp = std::clamp(CurrentHp - damage, 0.0f, std::max(MaxHp, 0.0f));
        if (isDead()) object().sendMessage("Death");
    }
    SendHealthUpdateEvent();
}

void HealthSystem::AddHealth(int amount) {
    CurrentHp = std::clamp(CurrentHp + static_cast<float>(amount), 0.0f, std::max(MaxHp, 0.0f));
    SendHealthUpdateEvent();
}

void HealthSystem::SendHealthUpdateEvent() {
    if (onHealthChange.hasListeners()) onHealthChange.raise(percentage(), &object());
}

float HealthSystem::percentage() const { return MaxHp > 0.0f ? CurrentHp / MaxHp : 0.0f; }

}  // namespace game

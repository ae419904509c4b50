/*
 * Stateless prize arithmetic: totalReward and starCount both take the score that healthScore
 * returns.
 */
#include "game/level/LevelReward.h"

namespace game::levelreward {

float healthScore(float currentHp, float maxHp) {
    // The negated test also turns away a NaN maximum, which `maxHp <= 0.0f` would let through.
    if (!(maxHp > 0.0f)) return 0.0f;
    return currentHp / maxHp * 100.0f * 2.0f;
}

int totalReward(int basePrize, int coinBonus, float healthScore) {
    return basePrize + coinBonus + static_cast<int>(healthScore);
}

int starCount(float healthScore) {
    // With a maximum of 100, 40 health scores 80 and already earns three stars.
    if (healthScore >= 80.0f) return 3;
    if (healthScore >= 60.0f) return 2;
    return 1;
}

}  // namespace game::levelreward

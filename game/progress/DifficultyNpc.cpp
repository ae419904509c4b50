/*
 * Scales health, damage and speed by one shared rule, driven by the currently selected belt and
 * level.
 */
#include "game/progress/DifficultyNpc.h"

#include "game/progress/Selections.h"

namespace game {
namespace {
// A value of 200 at index 6 gives 200 / 100 * 5 * 6 = 60; a negative index gives a negative
// change.
float fivePercentPerLevel(float value) { return value / 100.0f * 5.0f * static_cast<float>(DifficultyNpc::levelNumber()); }
}  // namespace

int DifficultyNpc::levelNumber() {
    return selections::Beltselection::beltNum * 5 + selections::levelselection::levelNumber - 5;
}

float DifficultyNpc::HealthToIncrease(float health) { return fivePercentPerLevel(health); }
float DifficultyNpc::DmgToIncrease(float dmg) { return fivePercentPerLevel(dmg); }
float DifficultyNpc::Speedtoincrease(float speed) { return fivePercentPerLevel(speed); }

}  // namespace game

#pragma once
// The difficulty rule: later adventure levels make units stronger by 5 % of a value per level index.
// The index comes from the adventure selection in every mode, so a destruction or monster level played
// before any belt was chosen has index -5 (units 25 % weaker).

namespace game {

struct DifficultyNpc {
    // beltNum * 5 + levelNumber - 5: belt 1 levels 1 to 5 give 1 to 5, belt 2 level 1 gives 6.
    static int levelNumber();
    // Each gives the amount of change, value / 100 * 5 * levelNumber(); the caller adds it.
    static float HealthToIncrease(float health);
    static float DmgToIncrease(float dmg);
    static float Speedtoincrease(float speed);
};

}  // namespace game

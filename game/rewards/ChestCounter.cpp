/*
 * Picks the counting step by strict thresholds: 5000 left gives 500, not 1000, and 10 gives 1.
 */
#include "game/rewards/ChestCounter.h"

namespace game::chest {

int stepFor(int remainder) {
    if (remainder > 5000) return 1000;
    if (remainder > 2000) return 500;
    if (remainder > 1000) return 100;
    if (remainder > 500) return 50;
    if (remainder > 100) return 20;
    if (remainder > 10) return 10;
    return 1;
}

}  // namespace game::chest

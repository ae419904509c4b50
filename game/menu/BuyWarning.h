#pragma once
// The shops' name for the buy warning, which lives with the coin service (game/progress/BuyWarning.h).

#include "game/progress/BuyWarning.h"

namespace game::menu {

using game::BuyWarningSeconds;
using game::showBuyWarning;

}  // namespace game::menu

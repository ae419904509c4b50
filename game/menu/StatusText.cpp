/*
 * Formats values and picks prices for the status panels.
 */
#include "game/menu/StatusText.h"

#include <cstdio>

namespace game::menu {

std::string twoDecimals(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

void showNextPrice(const engine::Handle<engine::Text>& label, const std::vector<int>& prices, int bought,
                   int lastPricedStep) {
    // The count bought is also the next step's index: with prices {100, 200}, 1 bought shows 200.
    if (bought < 0 || bought > lastPricedStep || bought >= static_cast<int>(prices.size())) return;
    setText(label, std::to_string(prices[static_cast<std::size_t>(bought)]));
}

}  // namespace game::menu

// The soundness checks of the two kinds of upgrade asset.

#include "game/menu/PlayerUpgradeManager.h"
#include "game/menu/UpgradeManager.h"

#include <algorithm>

namespace game {
namespace {

// One template serves whole and fractional step values. Values are counted before prices are
// checked, so a ladder with both problems reports the missing values.
template <class Value>
std::string ladderProblem(std::string_view name, const std::vector<int>& prices, const std::vector<Value>& values) {
    // Three prices with two values fail, as the third step would have no amount; two prices with
    // three values pass.
    if (values.size() < prices.size())
        return std::string(name) + " has " + std::to_string(prices.size()) + " priced steps but only " +
               std::to_string(values.size()) + " step values";
    // A price of 0 is accepted, and an empty price list passes both checks.
    if (std::any_of(prices.begin(), prices.end(), [](int price) { return price < 0; }))
        return std::string(name) + " has a negative price";
    return {};
}

// Returns the earliest non-empty message, so the order of the arguments decides which problem is
// reported.
std::string first(std::initializer_list<std::string> problems) {
    for (const auto& problem : problems)
        if (!problem.empty()) return problem;
    return {};
}

}  // namespace

std::string PlayerUpgradeManager::problem() const {
    // The three checks all run before first() chooses among their results.
    return first({ladderProblem("the damage ladder", PlayerDamage, damagevalues),
                  ladderProblem("the health ladder", PlayerHealth, healthvalues),
                  ladderProblem("the speed ladder", PlayerSpeed, speedvalues)});
}

std::string UpgradeManager::problem() const {
    return first({ladderProblem("the damage ladder", Weapondamegeprice, damagevalus),
                  ladderProblem("the durability ladder", Weaponduraprice, duravalues),
                  ladderProblem("the speed ladder", Weaponspeedprice, speedvalues)});
}

}  // namespace game

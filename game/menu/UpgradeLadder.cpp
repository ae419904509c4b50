/*
 * Checks, starts and climbs a ladder whose amounts are whole or fractional. std::visit picks the
 * variant's number type, and the overloads below turn that type into the matching store call, so a
 * value is read and written as the same kind.
 */
#include "game/menu/UpgradeLadder.h"

#include "engine/core/KeyValueStore.h"

#include <algorithm>

namespace game {
namespace {

void storeValue(engine::KeyValueStore& store, std::string_view key, int value) { store.setInt(key, value); }
void storeValue(engine::KeyValueStore& store, std::string_view key, float value) { store.setFloat(key, value); }
// The unnamed last parameter only selects the overload by its type; its value is ignored.
int storedValue(const engine::KeyValueStore& store, std::string_view key, int) { return store.getInt(key); }
float storedValue(const engine::KeyValueStore& store, std::string_view key, float) { return store.getFloat(key); }

}  // namespace

std::string UpgradeLadder::problem() const {
    // Extra step values are allowed, since only priced steps can be sold.
    const std::size_t values = std::visit([](const auto& a) { return a.steps->size(); }, amounts);
    if (values < prices->size())
        return std::string(name) + " has " + std::to_string(prices->size()) + " priced steps but only " +
               std::to_string(values) + " step values";
    if (std::any_of(prices->begin(), prices->end(), [](int price) { return price < 0; }))
        return std::string(name) + " has a negative price";
    return {};
}

void UpgradeLadder::storeStartIfMissing(engine::KeyValueStore& store, std::string_view key) const {
    if (store.hasKey(key)) return;
    std::visit([&](const auto& a) { storeValue(store, key, a.start); }, amounts);
}

void UpgradeLadder::climb(engine::KeyValueStore& store, std::string_view key, int step) const {
    std::visit(
        [&](const auto& a) {
            // No range check here: the caller passes a step below steps(). With amounts {2, 3} and
            // 10 stored, step 1 stores 13.
            const auto amount = (*a.steps)[static_cast<std::size_t>(step)];
            storeValue(store, key, storedValue(store, key, amount) + amount);
        },
        amounts);
}

std::string UpgradeLadders::problem() const {
    for (const UpgradeLadder& ladder : ladders())
        if (std::string problem = ladder.problem(); !problem.empty()) return problem;
    return {};
}

}  // namespace game

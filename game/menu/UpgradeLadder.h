#pragma once
// One value's upgrade ladder as the shops and the checks read it: the price in coins of every step, the amount
// each step adds and the value before any step. The assets keep their own field names (the content's layout);
// a ladder points into one of them. Fighters' damage and speed are fractions, every other value is whole, and
// the store keeps each the way its ladder counts it.

#include "engine/core/Asset.h"

#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {
class KeyValueStore;
}

namespace game {

template <class Amount>
struct LadderAmounts {
    const std::vector<Amount>* steps;  // what each step adds
    Amount start;                      // the value before any step
};

struct UpgradeLadder {
    std::string_view name;  // "the damage ladder", for problems
    const std::vector<int>* prices;
    std::variant<LadderAmounts<int>, LadderAmounts<float>> amounts;

    int steps() const { return static_cast<int>(prices->size()); }
    // A value list shorter than the price list, or a negative price; empty when the ladder is sound.
    std::string problem() const;
    // Stores the starting value under `key` unless a value is there already.
    void storeStartIfMissing(engine::KeyValueStore& store, std::string_view key) const;
    // Adds what step `step` (one the ladder has) adds to the value under `key`.
    void climb(engine::KeyValueStore& store, std::string_view key, int step) const;
};

// An upgrade asset: three ladders, for damage, then health or durability, then speed.
class UpgradeLadders : public engine::Asset {
public:
    static constexpr int Count = 3;
    virtual std::array<UpgradeLadder, Count> ladders() const = 0;
    // The first problem of its ladders; empty when they are all sound.
    std::string problem() const;
};

}  // namespace game

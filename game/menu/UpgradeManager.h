#pragma once
// A weapon's upgrade ladders, one data asset per weapon in weapon-index order (content/assets/): for each of
// damage, durability and speed the price of every step, the whole amount each step adds and the value before
// any step. A value has as many steps as its price list has entries; its value list has at least as many.

#include "engine/core/TypeBuilder.h"
#include "game/menu/UpgradeLadder.h"

#include <string>
#include <vector>

namespace game {

class UpgradeManager : public UpgradeLadders {
public:
    static constexpr std::string_view typeName = "UpgradeManager";
    static void describe(engine::TypeBuilder<UpgradeManager>& type) {
        type.field("Weaponname", &UpgradeManager::Weaponname)
            .field("Weapondamegeprice", &UpgradeManager::Weapondamegeprice)
            .field("Weaponduraprice", &UpgradeManager::Weaponduraprice)
            .field("Weaponspeedprice", &UpgradeManager::Weaponspeedprice)
            .field("Dmglevel", &UpgradeManager::Dmglevel)
            .field("duralevel", &UpgradeManager::duralevel)
            .field("speedlevel", &UpgradeManager::speedlevel)
            .field("damagevalus", &UpgradeManager::damagevalus)
            .field("duravalues", &UpgradeManager::duravalues)
            .field("speedvalues", &UpgradeManager::speedvalues)
            .field("initialvaluedmg", &UpgradeManager::initialvaluedmg)
            .field("initialvaluedura", &UpgradeManager::initialvaluedura)
            .field("initialcaluespeed", &UpgradeManager::initialcaluespeed);
    }

    std::string Weaponname;              // kept in the layout; nothing reads it
    std::vector<int> Weapondamegeprice;  // price in coins of each damage step
    std::vector<int> Weaponduraprice;    // price of each durability step
    std::vector<int> Weaponspeedprice;   // price of each speed step
    int Dmglevel = 0;                    // kept in the layout; nothing reads them
    int duralevel = 0;
    int speedlevel = 0;
    std::vector<int> damagevalus;  // damage added by each step
    std::vector<int> duravalues;   // durability added by each step
    std::vector<int> speedvalues;  // speed added by each step
    int initialvaluedmg = 0;       // the values before any step
    int initialvaluedura = 0;
    int initialcaluespeed = 0;

    std::array<UpgradeLadder, Count> ladders() const override {
        return {{{"the damage ladder", &Weapondamegeprice, LadderAmounts<int>{&damagevalus, initialvaluedmg}},
                 {"the durability ladder", &Weaponduraprice, LadderAmounts<int>{&duravalues, initialvaluedura}},
                 {"the speed ladder", &Weaponspeedprice, LadderAmounts<int>{&speedvalues, initialcaluespeed}}}};
    }
};

}  // namespace game

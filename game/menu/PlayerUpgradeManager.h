#pragma once
// A fighter's upgrade ladders, one data asset per fighter in fighter-index order (content/assets/): for each
// of damage, health and speed the price of every step, the amount each step adds and the value before any
// step. A stat has as many steps as its price list has entries; its value list has at least as many.

#include "engine/core/TypeBuilder.h"
#include "game/menu/UpgradeLadder.h"

#include <string>
#include <vector>

namespace game {

class PlayerUpgradeManager : public UpgradeLadders {
public:
    static constexpr std::string_view typeName = "PlayerUpgradeManager";
    static void describe(engine::TypeBuilder<PlayerUpgradeManager>& type) {
        type.field("PlayerHealth", &PlayerUpgradeManager::PlayerHealth)
            .field("PlayerDamage", &PlayerUpgradeManager::PlayerDamage)
            .field("PlayerSpeed", &PlayerUpgradeManager::PlayerSpeed)
            .field("healthlevel", &PlayerUpgradeManager::healthlevel)
            .field("dmglevel", &PlayerUpgradeManager::dmglevel)
            .field("speedlevel", &PlayerUpgradeManager::speedlevel)
            .field("damagevalues", &PlayerUpgradeManager::damagevalues)
            .field("healthvalues", &PlayerUpgradeManager::healthvalues)
            .field("speedvalues", &PlayerUpgradeManager::speedvalues)
            .field("Initalvalofdamage", &PlayerUpgradeManager::Initalvalofdamage)
            .field("Initialvalofhealth", &PlayerUpgradeManager::Initialvalofhealth)
            .field("initailvalofspeed", &PlayerUpgradeManager::initailvalofspeed);
    }

    std::vector<int> PlayerHealth;  // price in coins of each health step
    std::vector<int> PlayerDamage;  // price of each damage step
    std::vector<int> PlayerSpeed;   // price of each speed step
    int healthlevel = 0;            // kept in the layout; nothing reads them
    int dmglevel = 0;
    int speedlevel = 0;
    std::vector<float> damagevalues;  // damage added by each step
    std::vector<int> healthvalues;    // health added by each step
    std::vector<float> speedvalues;   // speed added by each step
    float Initalvalofdamage = 0.0f;   // the values before any step
    int Initialvalofhealth = 0;
    float initailvalofspeed = 0.0f;

    std::array<UpgradeLadder, Count> ladders() const override {
        return {{{"the damage ladder", &PlayerDamage, LadderAmounts<float>{&damagevalues, Initalvalofdamage}},
                 {"the health ladder", &PlayerHealth, LadderAmounts<int>{&healthvalues, Initialvalofhealth}},
                 {"the speed ladder", &PlayerSpeed, LadderAmounts<float>{&speedvalues, initailvalofspeed}}}};
    }
};

}  // namespace game

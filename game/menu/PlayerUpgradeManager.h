#pragma once
// A fighter's upgrade ladders, one data asset per fighter in fighter-index order (content/assets/): for each
// of damage, health and speed the price of every step, the amount each step adds and the value before any
// step. A stat has as many steps as its price list has entries; its value list has at least as many.

#include "engine/core/Asset.h"
#include "engine/core/TypeBuilder.h"

#include <string>
#include <vector>

namespace game {

class PlayerUpgradeManager : public engine::Asset {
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

    // What is wrong with the ladders (a value list shorter than its price list, a negative price); empty when
    // they are sound.
    std::string problem() const;
};

}  // namespace game

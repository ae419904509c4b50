#pragma once
// One prize of the wheel, as a small data asset (content/assets/): its label, amount, picture, the progress key
// it is paid into, whether it adds to that key or replaces it, and its weight in the draw (0 to 100; 0 or less
// is never drawn).

#include "engine/core/Asset.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace game {

class RG_Reward : public engine::Asset {
public:
    static constexpr std::string_view typeName = "RG_Reward";
    static void describe(engine::TypeBuilder<RG_Reward>& type) {
        type.field("_name", &RG_Reward::_name)
            .field("value", &RG_Reward::value)
            .field("_sp", &RG_Reward::_sp)
            .field("addValue", &RG_Reward::addValue)
            .field("prefsValue", &RG_Reward::prefsValue)
            .field("priority", &RG_Reward::priority);
    }

    std::string _name;
    int value = 0;
    std::string _sp;  // a picture in content/textures/
    bool addValue = true;
    std::string prefsValue = "Coins";
    int priority = 100;

    // "500 COINS" when the prize adds its amount, the name alone otherwise.
    std::string label() const { return addValue ? std::to_string(value) + " " + _name : _name; }
};

}  // namespace game

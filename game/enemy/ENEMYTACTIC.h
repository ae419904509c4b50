#pragma once
// What an enemy does while it is not attacking: walk in to attack range, or keep a distance, or stand still.
// The enemy registry deals these out so that only a few enemies engage the fighter at once.

#include "engine/core/EnumNames.h"

namespace game {

enum class ENEMYTACTIC {
    ENGAGE = 0,              // approach to attack range
    KEEPCLOSEDISTANCE = 1,
    KEEPMEDIUMDISTANCE = 2,
    KEEPFARDISTANCE = 3,
    STANDSTILL = 4,
};

}  // namespace game

template <>
struct engine::EnumNames<game::ENEMYTACTIC> {
    static constexpr std::string_view typeName = "ENEMYTACTIC";
    static constexpr engine::EnumEntry<game::ENEMYTACTIC> entries[] = {
        {"ENGAGE", game::ENEMYTACTIC::ENGAGE},
        {"KEEPCLOSEDISTANCE", game::ENEMYTACTIC::KEEPCLOSEDISTANCE},
        {"KEEPMEDIUMDISTANCE", game::ENEMYTACTIC::KEEPMEDIUMDISTANCE},
        {"KEEPFARDISTANCE", game::ENEMYTACTIC::KEEPFARDISTANCE},
        {"STANDSTILL", game::ENEMYTACTIC::STANDSTILL},
    };
};

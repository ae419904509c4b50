#pragma once
// How far the fighter is from an enemy, as the enemy's decisions classify it (EnemyAI::GetDistanceToTarget).

#include "engine/core/EnumNames.h"

namespace game {

enum class RANGE {
    ATTACKRANGE = 0,
    CLOSERANGE = 1,
    MIDRANGE = 2,
    FARRANGE = 3,
};

}  // namespace game

template <>
struct engine::EnumNames<game::RANGE> {
    static constexpr std::string_view typeName = "RANGE";
    static constexpr engine::EnumEntry<game::RANGE> entries[] = {
        {"ATTACKRANGE", game::RANGE::ATTACKRANGE},
        {"CLOSERANGE", game::RANGE::CLOSERANGE},
        {"MIDRANGE", game::RANGE::MIDRANGE},
        {"FARRANGE", game::RANGE::FARRANGE},
    };
};

#pragma once
// Facing directions. Only Right and Left are used for facing: Left is world +x, Right is world -x, and a push
// along the facing is along world x with the sign of the value.

#include "engine/core/EnumNames.h"

namespace game {

enum class DIRECTION { Right = -1, Left = 1, Up = 2, Down = -2 };

// The sign of the facing along world x: +1 for Left, -1 for Right.
constexpr float facingSign(DIRECTION direction) { return static_cast<float>(static_cast<int>(direction)); }

}  // namespace game

template <>
struct engine::EnumNames<game::DIRECTION> {
    static constexpr std::string_view typeName = "DIRECTION";
    static constexpr engine::EnumEntry<game::DIRECTION> entries[] = {
        {"Right", game::DIRECTION::Right},
        {"Left", game::DIRECTION::Left},
        {"Up", game::DIRECTION::Up},
        {"Down", game::DIRECTION::Down},
    };
};

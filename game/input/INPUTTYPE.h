#pragma once
// Where the fighter's input comes from. The values are the ones the game's content and saves have always used.

#include "engine/core/EnumNames.h"

namespace game {

enum class INPUTTYPE { KEYBOARD = 0, JOYPAD = 5, TOUCHSCREEN = 10 };

}  // namespace game

template <>
struct engine::EnumNames<game::INPUTTYPE> {
    static constexpr std::string_view typeName = "INPUTTYPE";
    static constexpr engine::EnumEntry<game::INPUTTYPE> entries[] = {
        {"KEYBOARD", game::INPUTTYPE::KEYBOARD},
        {"JOYPAD", game::INPUTTYPE::JOYPAD},
        {"TOUCHSCREEN", game::INPUTTYPE::TOUCHSCREEN},
    };
};

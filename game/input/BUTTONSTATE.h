#pragma once
// The state an action event reports. HOLD exists for completeness; no input source sends it.

#include "engine/core/EnumNames.h"

namespace game {

enum class BUTTONSTATE { PRESS = 0, RELEASE = 5, HOLD = 10 };

}  // namespace game

template <>
struct engine::EnumNames<game::BUTTONSTATE> {
    static constexpr std::string_view typeName = "BUTTONSTATE";
    static constexpr engine::EnumEntry<game::BUTTONSTATE> entries[] = {
        {"PRESS", game::BUTTONSTATE::PRESS},
        {"RELEASE", game::BUTTONSTATE::RELEASE},
        {"HOLD", game::BUTTONSTATE::HOLD},
    };
};

#pragma once
// One key binding of the InputManager, set in content:
//     {"Action": "Punch", "inputType": "KEYBOARD", "key": "j"}
// `key` is a key name of the platform input ("left", "a", "left shift") for keyboard bindings, and a game
// controller button name ("x", "leftshoulder", "dpup") or "lefttrigger"/"righttrigger" for joypad bindings.

#include "engine/core/TypeBuilder.h"
#include "game/input/INPUTTYPE.h"

#include <string>

namespace game {

struct InputControl {
    static constexpr std::string_view typeName = "InputControl";
    static void describe(engine::TypeBuilder<InputControl>& type) {
        type.field("Action", &InputControl::Action)
            .field("inputType", &InputControl::inputType)
            .field("key", &InputControl::key);
    }

    std::string Action;  // "Left", "Right", "Up", "Down", or an action name such as "Punch"
    INPUTTYPE inputType = INPUTTYPE::KEYBOARD;
    std::string key;
};

}  // namespace game

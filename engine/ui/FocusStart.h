#pragma once
// Marks the control that takes the keyboard and gamepad focus when the focused one goes away, for example the
// main button of a panel that has just opened (see FocusNavigator). Among several pressable ones the one drawn
// on top wins.

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

class FocusStart : public Component {
public:
    static constexpr std::string_view typeName = "FocusStart";
    static void describe(TypeBuilder<FocusStart>& type) { type.field("pressOnFirstKey", &FocusStart::pressOnFirstKey); }

    // When set, a confirm key presses this control at once while it has the focus, even when the focus did not
    // show yet: for a panel whose main control a player expects to take Enter straight away (a level's start
    // panel). Elsewhere the first key only shows the focus, so a key meant for the game (a jump as a panel
    // opens) presses nothing.
    bool pressOnFirstKey = false;
};

}  // namespace engine

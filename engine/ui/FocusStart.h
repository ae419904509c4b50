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
    static void describe(TypeBuilder<FocusStart>&) {}
};

}  // namespace engine

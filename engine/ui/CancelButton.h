#pragma once
// Marks a button as its panel's way back: Escape or a gamepad's B presses it (see FocusNavigator) while it is
// pressable. When several are, the one drawn on top is pressed, so a popup's close wins over the panel below.

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

class CancelButton : public Component {
public:
    static constexpr std::string_view typeName = "CancelButton";
    static void describe(TypeBuilder<CancelButton>&) {}
};

}  // namespace engine

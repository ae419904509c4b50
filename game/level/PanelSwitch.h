#pragma once
// Lets a control show or hide a panel by name: a button's binding calls Show or Hide on the panel's object.
// The objective panel's start control uses it to close the panel, which the level manager only opens.

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace game {

class PanelSwitch : public engine::Component {
public:
    static constexpr std::string_view typeName = "PanelSwitch";
    static void describe(engine::TypeBuilder<PanelSwitch>& type) {
        type.operation("Show", &PanelSwitch::Show).operation("Hide", &PanelSwitch::Hide);
    }

    // Activates this component's object.
    void Show();
    // Deactivates this component's object.
    void Hide();
};

}  // namespace game

#pragma once
// A pressable button. A click (down and up on the button, while it is interactable) makes the calls bound in
// content (`onClick`, see UiCall) in order, then raises `clicked` for listeners in code. A key or gamepad
// press (see FocusNavigator) clicks it the same way through press().

#include "engine/core/Event.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiCall.h"

#include <vector>

namespace engine {

class Button : public Selectable {
public:
    static constexpr std::string_view typeName = "Button";
    static void describe(TypeBuilder<Button>& type) { type.inherit<Selectable>().field("onClick", &Button::onClick); }

    std::vector<UiCall> onClick;
    Event<> clicked;

    // Clicks the button as a pointer would: the bound calls, then `clicked`; nothing when not interactable.
    void press();

    void onPointerClick(const PointerEventData& event) override;

protected:
    // Reports bindings that reach nothing.
    void start() override;
};

}  // namespace engine

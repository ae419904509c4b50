#pragma once
// The base of the controls a player presses (buttons, sliders): the pressable flag and the colour tint of
// the control's graphic. A non-interactable control still hears pointers (so its own handlers may react)
// but does nothing itself. The tint follows the state every frame: disabled when not interactable, pressed
// while a pointer holds it, normal otherwise; with no `targetGraphic` the graphic on the same object is used.

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

enum class SelectableTransition { None, ColorTint };

template <>
struct EnumNames<SelectableTransition> {
    static constexpr std::string_view typeName = "SelectableTransition";
    static constexpr EnumEntry<SelectableTransition> entries[] = {{"None", SelectableTransition::None},
                                                                  {"ColorTint", SelectableTransition::ColorTint}};
};

class Selectable : public Component, public PointerHandler {
public:
    static constexpr std::string_view typeName = "Selectable";
    static void describe(TypeBuilder<Selectable>& type) {
        type.field("interactable", &Selectable::interactable)
            .field("transition", &Selectable::transition)
            .field("targetGraphic", &Selectable::targetGraphic)
            .field("normalColor", &Selectable::normalColor)
            .field("pressedColor", &Selectable::pressedColor)
            .field("disabledColor", &Selectable::disabledColor);
    }

    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    Handle<Graphic> targetGraphic;
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    glm::vec4 disabledColor{0.784f, 0.784f, 0.784f, 0.5f};

    // Interactable, active and enabled: the control responds.
    bool isInteractable() const { return interactable && isActiveAndEnabled(); }
    // A pointer that went down on the control is still held.
    bool isPressed() const { return !pressingPointers_.empty(); }
    // The graphic that shows the state (targetGraphic, else the object's own graphic), if any.
    Graphic* stateGraphic() const;
    // The colour the state asks for.
    glm::vec4 stateTint() const;

    void onPointerDown(const PointerEventData& event) override;
    void onPointerUp(const PointerEventData& event) override;

protected:
    void onDisable() override;

private:
    std::vector<int> pressingPointers_;
};

}  // namespace engine

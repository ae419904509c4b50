#pragma once
// Lets a keyboard or a gamepad work the user interface. One control at a time has the focus, shown by moving
// the `highlight` element over it. The arrow keys, the d-pad or the left stick move the focus to the nearest
// pressable control in that direction; Enter, Space or A presses the focused button (the first key only shows
// the focus, unless the focused control's FocusStart presses on the first key), and on a focused slider left
// and right step its value. Escape or B presses the topmost pressable button marked CancelButton (a
// panel's back control), whatever has the focus. A gamepad's Start presses the topmost pressable button marked
// FocusStart (a panel's main control), else the topmost pressable CancelButton.
//
// "Pressable" means what a pointer could press: shown, not covered, interactable (the rules of
// UiSystem::checkPressable), so the keys reach nothing a player could not click. The focus shows only once a
// key or the gamepad has been used, and hides when a pointer goes down. When the focused control stops being
// pressable (its panel was closed), the focus moves to the pressable control marked FocusStart, else to the one
// nearest the top left. Held directions repeat after `repeatDelay`, every `repeatInterval` real seconds.
//
// One navigator per user interface, usually on the canvas; the highlight should be the canvas's last child
// (drawn on top) and no raycast target, so it never covers what it marks.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScene.h"

#include <glm/glm.hpp>

namespace engine {

class Selectable;

class FocusNavigator : public Component {
public:
    static constexpr std::string_view typeName = "FocusNavigator";
    static void describe(TypeBuilder<FocusNavigator>& type) {
        type.field("highlight", &FocusNavigator::highlight)
            .field("padding", &FocusNavigator::padding)
            .field("sliderStep", &FocusNavigator::sliderStep)
            .field("repeatDelay", &FocusNavigator::repeatDelay)
            .field("repeatInterval", &FocusNavigator::repeatInterval)
            .field("onlyOnPanels", &FocusNavigator::onlyOnPanels)
            .field("focused", &FocusNavigator::focused)
            .field("showing", &FocusNavigator::showing);
    }

    // Placed over the focused control, `padding` canvas units larger on every side; hidden while no focus shows.
    Handle<RectTransform> highlight;
    float padding = 6.0f;
    // A slider's step for one left or right, as a fraction of its range.
    float sliderStep = 0.05f;
    float repeatDelay = 0.4f;
    float repeatInterval = 0.12f;
    // When set, the arrows, the d-pad, the confirm keys and B act only while a pressable control is marked
    // FocusStart (a panel is up); Escape and Start always act. For screens played with the same keys and
    // buttons, where walking or jumping must not move or press the focus. While no panel is up the focus is
    // hidden, so the first key on the next panel only shows it (unless its FocusStart presses on the first key).
    bool onlyOnPanels = false;
    // Run-time state, for scripts and tests: the control with the focus, and whether the focus shows.
    Handle<SceneObject> focused;
    bool showing = false;

    enum class Move { None, Up, Down, Left, Right };
    // The nearest pressable control from the focused one in that direction, if any; for tests.
    SceneObject* neighbour(Move move);

protected:
    void update() override;
    void onDisable() override;

private:
    struct Commands {
        Move move = Move::None;
        bool confirm = false;
        bool cancel = false;
        bool cancelByPad = false;  // B, which a screen played with the pad may use for itself
        bool start = false;
        bool pointerDown = false;
        bool any() const { return move != Move::None || confirm || cancel || start; }
    };

    Commands readInput();
    Move heldDirection() const;
    // The control on that element when a pointer could press it there now; nullptr otherwise.
    Selectable* pressableAt(const UiElement& element) const;
    const UiElement* focusedElement() const;
    const UiElement* startElement() const;
    static bool pressesOnFirstKey(const UiElement& element);
    bool hasPressableStart() const;
    // Presses the topmost pressable button carrying that marker; false when there is none.
    template <typename Marker>
    bool pressMarked();
    void confirmFocused(const UiElement& element);
    void placeHighlight(const UiElement* element);

    UiScene scene_;  // kept between frames so that recollecting allocates nothing
    Move held_ = Move::None;
    double nextRepeat_ = 0.0;
};

}  // namespace engine

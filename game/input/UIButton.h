#pragma once
// An on-screen action button of the in-level HUD. It sits beside an engine Button on the same object and turns
// its pointer events into the InputManager's action events: a press sends `actionDown`, a release sends
// `actionUp`. The mega combo and special power buttons send their action on a click instead (through the
// Button's onClick binding to `megacombo` or `SpecialPower`) and then cool down for 7 game seconds: the button
// is not interactable while `buttonimage` fills up, so the two strongest attacks cannot be repeated at once.
// Everything does nothing while no InputManager is known; the scene is searched for one whenever its tree
// changed, so one that appears later is found in the frame it appears.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiImage.h"
#include "game/input/InputManager.h"
#include "game/input/InputManagerLookup.h"

#include <string>

namespace game {

class UIButton : public engine::Component, public engine::PointerHandler {
public:
    static constexpr std::string_view typeName = "UIButton";
    static void describe(engine::TypeBuilder<UIButton>& type) {
        type.field("actionDown", &UIButton::actionDown)
            .field("actionUp", &UIButton::actionUp)
            .field("buttonimage", &UIButton::buttonimage)
            .field("button", &UIButton::button)
            .field("inputmanager", &UIButton::inputmanager)
            .operation("megacombo", &UIButton::megacombo)
            .operation("SpecialPower", &UIButton::SpecialPower);
    }

    // Game seconds a special button stays unusable after its click.
    static constexpr float CoolDownSeconds = 7.0f;

    std::string actionDown;  // sent as PRESS on pointer down; "MEGACOMBO" and "SpecialPower" only on the click
    std::string actionUp;    // sent as RELEASE on pointer up
    engine::Handle<engine::UiImage> buttonimage;  // the cool-down fill; enabled only while cooling down
    engine::Handle<engine::Button> button;        // the control held back during the cool-down
    engine::Handle<InputManager> inputmanager;

    // Click handlers of the two special buttons (they behave the same): send actionDown as PRESS, then start
    // the cool-down.
    void megacombo();
    void SpecialPower();

    void onPointerDown(const engine::PointerEventData& event) override;
    void onPointerUp(const engine::PointerEventData& event) override;

protected:
    void start() override;
    void update() override;

private:
    void sendSpecialAndCoolDown();
    engine::Routine MegaCombBtnCo();

    InputManagerLookup lookup_;
    engine::RoutineId coolDown_ = 0;  // the running cool-down, so a second click restarts it
};

}  // namespace game

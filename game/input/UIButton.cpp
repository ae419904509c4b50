/*
 * Turns pointer events on a HUD button into action events and locks the button after a special
 * attack. start and update keep the manager handle filled, because the handlers return early while
 * it is empty. Both click handlers go through sendSpecialAndCoolDown, which sends the press and
 * keeps a single cool-down routine running.
 */
#include "game/input/UIButton.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace game {
namespace {

// These two are sent by the click handlers, never by a plain press, so the cool-down always comes with them.
bool sentOnClickOnly(const std::string& action) { return action == "MEGACOMBO" || action == "SpecialPower"; }

}  // namespace

void UIButton::start() {
    if (!button) button = getComponent<engine::Button>();
    lookup_.find(world(), inputmanager);
}

void UIButton::update() { lookup_.find(world(), inputmanager); }

void UIButton::onPointerDown(const engine::PointerEventData&) {
    if (!inputmanager) return;
    if (!actionDown.empty() && !sentOnClickOnly(actionDown))
        inputmanager->OnTouchScreenInputEvent(actionDown, BUTTONSTATE::PRESS);
}

void UIButton::onPointerUp(const engine::PointerEventData&) {
    if (!inputmanager) return;
    if (!actionUp.empty()) inputmanager->OnTouchScreenInputEvent(actionUp, BUTTONSTATE::RELEASE);
}

void UIButton::megacombo() { sendSpecialAndCoolDown(); }

void UIButton::SpecialPower() { sendSpecialAndCoolDown(); }

void UIButton::sendSpecialAndCoolDown() {
    if (!inputmanager) return;
    if (!actionDown.empty()) inputmanager->OnTouchScreenInputEvent(actionDown, BUTTONSTATE::PRESS);
    if (!button)
        engine::log::error("UIButton on " + object().path() +
                           " has no button to hold back, so its cool-down cannot stop a second press");
    // An older routine left running would unlock the button too early: restarted after 5 seconds,
    // it would do so 2 seconds later.
    if (coolDown_ != 0) stopRoutine(coolDown_);
    coolDown_ = startRoutine(MegaCombBtnCo());
}

engine::Routine UIButton::MegaCombBtnCo() {
    if (button) button->interactable = false;
    float elapsed = 0.0f;
    if (buttonimage) {
        buttonimage->fillAmount = 0.0f;
        buttonimage->setEnabled(true);
    }
    // Each pass adds one frame's time, so at 3.5 seconds the fill is 0.5. Clearing coolDown_ at
    // the end keeps the next click from stopping a finished routine.
    for (;;) {
        if (elapsed >= CoolDownSeconds) {
            if (button) button->interactable = true;
            if (buttonimage) buttonimage->setEnabled(false);
            coolDown_ = 0;
            co_return;
        }
        elapsed += world().time().deltaTime();
        if (buttonimage) buttonimage->fillAmount = elapsed / CoolDownSeconds;
        co_await engine::waitEndOfFrame();
    }
}

}  // namespace game

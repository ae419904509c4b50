/*
 * Turns polled keyboard and gamepad 0 state, plus calls from the on-screen controls, into action
 * and direction events. Each frame update refreshes the trigger flags and reads the chosen source,
 * then lateUpdate reads the remaining ones as guests. Both readers raise button events while
 * looping over their bindings and hand direction and defend state to report, the one place where
 * the two roles differ. The events and defendKeyDown are static, so all managers share them, while
 * double-tap memory and trigger flags belong to each instance.
 */
#include "game/input/InputManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace game {
namespace {

// SDL's game controller button names, and the two triggers that bindings may use as buttons.
constexpr std::array<std::string_view, 23> PadButtonNames = {
    "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder", "rightshoulder",
    "dpup", "dpdown", "dpleft", "dpright", "misc1", "paddle1", "paddle2", "paddle3", "paddle4", "touchpad",
    "lefttrigger", "righttrigger"};

bool contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// The length check avoids dividing by zero, which would send NaN to the listeners. (3, 4) has
// length 5 and becomes (0.6, 0.8).
glm::vec2 unitOrZero(glm::vec2 v) {
    const float length = glm::length(v);
    return length > 0.0f ? v / length : glm::vec2(0.0f);
}

// Why a binding can never fire; empty when it can.
std::string bindingProblem(const InputControl& control, bool joypad) {
    if (control.Action.empty()) return "has no Action";
    if (control.key.empty()) return "has no key";
    if (joypad) {
        if (std::find(PadButtonNames.begin(), PadButtonNames.end(), control.key) == PadButtonNames.end())
            return "names \"" + control.key + "\", which is no game controller button (\"a\", \"x\", \"leftshoulder\", "
                   "\"dpup\", \"lefttrigger\", ...)";
        return {};
    }
    // Keyboard names are checked for case only: "J" is reported, but a misspelled lower case name
    // passes. The lambda takes unsigned char because std::isupper is undefined for negative
    // values.
    if (std::any_of(control.key.begin(), control.key.end(), [](unsigned char c) { return std::isupper(c); }))
        return "names \"" + control.key + "\"; key names are lower case (\"left\", \"a\", \"left shift\")";
    return {};
}

}  // namespace

void InputManager::awake() {
    // The list a binding sits in picks the rule, not the binding's own inputType. A bad binding is
    // logged but stays in its list.
    const auto check = [&](const std::vector<InputControl>& controls, const char* list, bool joypad) {
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (const std::string problem = bindingProblem(controls[i], joypad); !problem.empty())
                engine::log::error("InputManager on " + object().path() + ": " + list + "[" + std::to_string(i) +
                                   "] " + problem + "; it will never fire");
        }
    };
    check(keyBoardControls, "keyBoardControls", false);
    check(joypadControls, "joypadControls", true);
}

// This overwrites an inputType loaded from content, so another source has to be chosen after start
// has run.
void InputManager::start() { inputType = INPUTTYPE::TOUCHSCREEN; }

void InputManager::update() {
    // Runs before the listener check so the held flags stay current while nobody listens.
    // Otherwise a trigger pulled in that time would look like a new press once a listener returns.
    trackTriggers();
    if (!onInputEvent.hasListeners()) return;
    if (inputType == INPUTTYPE::KEYBOARD) readKeyboard(Role::Chosen);
    if (inputType == INPUTTYPE::JOYPAD) readJoypad(Role::Chosen);
}

void InputManager::lateUpdate() {
    if (!acceptKeyboardAndJoypad || !onInputEvent.hasListeners()) return;
    // With TOUCHSCREEN chosen both devices run as guests; with KEYBOARD chosen only the joypad
    // does, as update has already read the keys.
    if (inputType != INPUTTYPE::KEYBOARD) readKeyboard(Role::Guest);
    if (inputType != INPUTTYPE::JOYPAD) readJoypad(Role::Guest);
}

void InputManager::OnTouchScreenInputEvent(const std::string& action, BUTTONSTATE buttonState) {
    if (onInputEvent.hasListeners()) onInputEvent.raise(action, buttonState);
    if (action == "Defend") defendKeyDown = buttonState == BUTTONSTATE::PRESS;
}

void InputManager::OnTouchScreenJoystickEvent(glm::vec2 joystickDir) { DirectionEvent(unitOrZero(joystickDir), false); }

void InputManager::DirectionEvent(glm::vec2 dir, bool doubleTapActive) {
    if (onDirectionInputEvent.hasListeners()) onDirectionInputEvent.raise(dir, doubleTapActive);
}

bool InputManager::DetectDoubleTap(const std::string& action) {
    const float now = static_cast<float>(world().time().time());
    // With the default 0.3, "Left" at 10.0 s and again at 10.2 s is a double tap. A "Right" at
    // 10.1 s in between replaces the remembered action, so the second "Left" is not.
    const bool doubleTapped = now - lastInputTime < doubleTapSpeed && action == lastInputAction;
    lastInputAction = action;
    lastInputTime = now;
    return doubleTapped;
}

void InputManager::readKeyboard(Role role) {
    const engine::InputState& input = world().input();
    glm::vec2 direction(0.0f);
    bool doubleTapActive = false;
    bool hasDefend = false;
    bool defendHeld = false;
    for (const InputControl& control : keyBoardControls) {
        if (input.getKeyDown(control.key)) {
            doubleTapActive = DetectDoubleTap(control.Action);
            onInputEvent.raise(control.Action, BUTTONSTATE::PRESS);
        }
        if (input.getKeyUp(control.key)) onInputEvent.raise(control.Action, BUTTONSTATE::RELEASE);
        // Held keys are applied in list order, so with "Left" and "Right" both down the later
        // binding wins instead of the two cancelling out.
        const bool held = input.getKey(control.key);
        if (held) {
            if (control.Action == "Left") direction.x = -1.0f;
            if (control.Action == "Right") direction.x = 1.0f;
            if (control.Action == "Up") direction.y = 1.0f;
            if (control.Action == "Down") direction.y = -1.0f;
        }
        // Checked whether or not the key is held, so that report can tell a released defend key
        // from a source that has no defend binding.
        if (control.Action == "Defend") {
            hasDefend = true;
            defendHeld = defendHeld || held;  // any of several defend keys holds the guard
        }
    }
    report(role, keyboardGuest_, direction, doubleTapActive, hasDefend, defendHeld);
}

void InputManager::readJoypad(Role role) {
    const engine::GamepadState& pad = world().input().gamepad(0);
    bool hasDefend = false;
    bool defendHeld = false;
    for (const InputControl& control : joypadControls) {
        if (padWentDown(control.key)) onInputEvent.raise(control.Action, BUTTONSTATE::PRESS);
        if (control.Action == "Defend") {
            hasDefend = true;
            defendHeld = defendHeld || padHeld(control.key);
        }
    }
    // The D-pad adds to the stick: a stick at 0.6 plus "dpright" gives 1.6, clamped to 1. Scaling
    // to unit length afterwards makes a slight tilt count as much as a full one.
    glm::vec2 axes = pad.leftStick;
    if (contains(pad.held, "dpleft")) axes.x -= 1.0f;
    if (contains(pad.held, "dpright")) axes.x += 1.0f;
    if (contains(pad.held, "dpup")) axes.y += 1.0f;
    if (contains(pad.held, "dpdown")) axes.y -= 1.0f;
    axes = glm::clamp(axes, glm::vec2(-1.0f), glm::vec2(1.0f));
    report(role, joypadGuest_, unitOrZero(axes), false, hasDefend, defendHeld);
}

void InputManager::report(Role role, GuestMemory& memory, glm::vec2 direction, bool doubleTapActive, bool hasDefend,
                          bool defendHeld) {
    if (role == Role::Chosen) {
        // Without a defend binding the flag is left alone, so this source does not clear a guard
        // set by another one.
        if (hasDefend) defendKeyDown = defendHeld;
        DirectionEvent(direction, doubleTapActive);
        return;
    }
    // Comparing with the guest's own last state, not with defendKeyDown, keeps an idle guest from
    // dropping a guard held on the touch screen.
    if (defendHeld != memory.defendHeld) {
        defendKeyDown = defendHeld;
        memory.defendHeld = defendHeld;
    }
    const bool idle = direction == glm::vec2(0.0f);
    // Guest directions of (1, 0), (1, 0), (0, 0), (0, 0) over four frames raise three events: two
    // moves and one stop. The memory must be updated after this test, or the stop would be lost.
    if (!idle || memory.direction != glm::vec2(0.0f)) DirectionEvent(direction, doubleTapActive);
    memory.direction = direction;
}

bool InputManager::padHeld(const std::string& button) const {
    if (button == "lefttrigger") return leftTriggerHeld_;
    if (button == "righttrigger") return rightTriggerHeld_;
    return contains(world().input().gamepad(0).held, button);
}

bool InputManager::padWentDown(const std::string& button) const {
    if (button == "lefttrigger") return leftTriggerWentDown_;
    if (button == "righttrigger") return rightTriggerWentDown_;
    return contains(world().input().gamepad(0).wentDown, button);
}

// The went-down flags are worked out from last frame's held flags, so those must be overwritten
// last. Trigger values 0.2, 0.5, 0.8 give a press on the second frame only. A second call within a
// frame would erase that press.
void InputManager::trackTriggers() {
    const engine::GamepadState& pad = world().input().gamepad(0);
    const bool left = pad.leftTrigger >= TriggerPressPoint;
    const bool right = pad.rightTrigger >= TriggerPressPoint;
    leftTriggerWentDown_ = left && !leftTriggerHeld_;
    rightTriggerWentDown_ = right && !rightTriggerHeld_;
    leftTriggerHeld_ = left;
    rightTriggerHeld_ = right;
}

}  // namespace game

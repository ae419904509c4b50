#pragma once
// The fighter's input hub: every input source turns what the player does into two static events, a direction
// event (2D direction in joystick terms: x > 0 right on screen, y > 0 away from the camera) and an action event
// (action name and button state). The fighter's movement and combat subscribe to both while they are enabled.
//
// Sources:
//   - touch screen: the HUD's UIJoystick and UIButton call OnTouchScreenJoystickEvent and
//     OnTouchScreenInputEvent; this is the source `inputType` is set to when the component starts.
//   - keyboard (keyBoardControls) and joypad (joypadControls, gamepad 0), read every frame while the action
//     event has listeners. Each runs as the chosen source when `inputType` names it.
//
// Desktop play (`acceptKeyboardAndJoypad`): because the manager always starts on the touch screen, a desktop
// player could otherwise never use keys or a gamepad. With the flag set (the default on desktop builds, off on
// Android) the keyboard and the joypad also run as guests beside the chosen source and raise the same events.
// A guest differs from a chosen source in two ways, so that it never fights the touch controls:
//   - it is quiet while idle: it sends directions only while one is held, plus one zero direction when they
//     are let go (so the fighter stops), and it changes `defendKeyDown` only when its own defend keys go down
//     or up; a chosen source sends a direction every frame and sets `defendKeyDown` from its keys every frame;
//   - it reads in the late update, after the HUD's frame update, so a held key has the last word over the zero
//     directions the on-screen knob sends while it glides home.
// The touch path is the same with the flag on or off.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeBuilder.h"
#include "game/input/BUTTONSTATE.h"
#include "game/input/INPUTTYPE.h"
#include "game/input/InputControl.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace game {

class InputManager : public engine::Component {
public:
    static constexpr std::string_view typeName = "InputManager";
    static void describe(engine::TypeBuilder<InputManager>& type) {
        type.field("inputType", &InputManager::inputType)
            .field("keyBoardControls", &InputManager::keyBoardControls)
            .field("joypadControls", &InputManager::joypadControls)
            .field("doubleTapSpeed", &InputManager::doubleTapSpeed)
            .field("lastInputTime", &InputManager::lastInputTime)
            .field("lastInputAction", &InputManager::lastInputAction)
            .field("doubleTapTime", &InputManager::doubleTapTime)
            .field("acceptKeyboardAndJoypad", &InputManager::acceptKeyboardAndJoypad);
    }

    // (direction, doubleTapActive).
    using DirectionInputEvent = engine::Event<glm::vec2, bool>;
    // (action, buttonState).
    using InputEvent = engine::Event<std::string, BUTTONSTATE>;

    // Whether desktop builds let the keyboard and joypad play beside the touch screen by default.
#if defined(__ANDROID__)
    static constexpr bool KeyboardAndJoypadByDefault = false;
#else
    static constexpr bool KeyboardAndJoypadByDefault = true;
#endif

    // The chosen source; set to TOUCHSCREEN when the component starts.
    INPUTTYPE inputType = INPUTTYPE::TOUCHSCREEN;
    std::vector<InputControl> keyBoardControls;
    std::vector<InputControl> joypadControls;
    // Seconds within which a second keyboard press of the same action counts as a double tap.
    float doubleTapSpeed = 0.3f;
    // Game time and action of the last keyboard press, for the double tap.
    float lastInputTime = 0.0f;
    std::string lastInputAction;

    static inline DirectionInputEvent onDirectionInputEvent;
    static inline InputEvent onInputEvent;
    // The defend action is being held; keeps its value until the next defend input.
    static inline bool defendKeyDown = false;

    float doubleTapTime = 0.0f;  // kept for content compatibility; nothing reads it
    // Keyboard and joypad also run as quiet guests beside the chosen source (see the top of this file).
    bool acceptKeyboardAndJoypad = KeyboardAndJoypadByDefault;

    // The share of its travel at which a trigger counts as pressed, for joypad bindings that name
    // "lefttrigger" or "righttrigger" (the triggers are axes, not buttons).
    static constexpr float TriggerPressPoint = 0.5f;

    // From the on-screen buttons: raises the action event when it has listeners; a "Defend" action also sets
    // defendKeyDown to whether it is a press.
    void OnTouchScreenInputEvent(const std::string& action, BUTTONSTATE buttonState);
    // From the on-screen joystick: raises the direction event with the direction scaled to length 1 (a zero
    // vector stays zero) and no double tap.
    void OnTouchScreenJoystickEvent(glm::vec2 joystickDir);
    // Raises the direction event when it has listeners.
    void DirectionEvent(glm::vec2 dir, bool doubleTapActive);
    // True when `action` is the last press's action and less than doubleTapSpeed game seconds have passed since
    // it; either way this press becomes the last one.
    bool DetectDoubleTap(const std::string& action);

protected:
    // Reports bindings that can never fire.
    void awake() override;
    void start() override;
    // The chosen keyboard or joypad source.
    void update() override;
    // The guest keyboard and joypad sources.
    void lateUpdate() override;

private:
    // How a source behaves: chosen by inputType, or a guest beside it.
    enum class Role { Chosen, Guest };
    // What a guest source last reported, so it can stay quiet while nothing changes.
    struct GuestMemory {
        glm::vec2 direction{0.0f};
        bool defendHeld = false;
    };

    void readKeyboard(Role role);
    void readJoypad(Role role);
    // Sends the frame's direction and defend state of a source as its role asks.
    void report(Role role, GuestMemory& memory, glm::vec2 direction, bool doubleTapActive, bool hasDefend,
                bool defendHeld);
    bool padHeld(const std::string& button) const;
    bool padWentDown(const std::string& button) const;
    void trackTriggers();

    GuestMemory keyboardGuest_;
    GuestMemory joypadGuest_;
    bool leftTriggerHeld_ = false;
    bool rightTriggerHeld_ = false;
    bool leftTriggerWentDown_ = false;
    bool rightTriggerWentDown_ = false;
};

}  // namespace game

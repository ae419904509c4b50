#pragma once
// The frame's input, as the platform layer (or an automation script) delivers it: keys that went down, went
// up or are held; pointers (the mouse and every touch, each with its own id); gamepads. The window fills it
// from SDL events before each frame; scripts push the same events, so a script presses what a player presses.

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Keys by name: "a".."z", "0".."9", "space", "return", "escape", "tab", "backspace", "left", "right", "up",
// "down", "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "f1".."f12" (SDL's key names,
// lower case).
using KeyName = std::string;

enum class PointerPhase { Down, Moved, Up };

// One pointer event: the mouse is pointer id 0, touches have ids from 1. Positions are in window pixels,
// origin at the bottom left (the user interface's convention).
struct PointerEvent {
    int id;
    PointerPhase phase;
    glm::vec2 position;
};

// Gamepad state: sticks from -1 to 1 (y up), triggers 0 to 1, buttons by SDL game-controller name
// ("a", "b", "x", "y", "back", "start", "leftshoulder", "rightshoulder", "dpup", ...).
struct GamepadState {
    bool connected = false;
    glm::vec2 leftStick{0.0f};
    glm::vec2 rightStick{0.0f};
    float leftTrigger = 0.0f;
    float rightTrigger = 0.0f;
    std::vector<std::string> held;
    std::vector<std::string> wentDown;
    std::vector<std::string> wentUp;
};

class InputState {
public:
    // Called at the start of each frame's input gathering: clears what happened last frame, keeps what is held.
    void beginFrame();

    void keyDown(std::string_view key);
    void keyUp(std::string_view key);
    void pointer(PointerEvent event);

    bool getKey(std::string_view key) const;      // held
    bool getKeyDown(std::string_view key) const;  // went down this frame
    bool getKeyUp(std::string_view key) const;    // went up this frame

    // This frame's pointer events in the order they happened.
    const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }
    // Pointers now down, with their last position.
    const std::vector<PointerEvent>& pointersHeld() const { return held_; }

    static constexpr int MaxGamepads = 4;
    GamepadState& gamepad(int index) { return gamepads_[static_cast<std::size_t>(index)]; }
    // A gamepad button went down or up; a press of a held button or a release of a free one changes nothing.
    void gamepadButton(int index, std::string_view button, bool down);
    const GamepadState& gamepad(int index) const { return gamepads_[static_cast<std::size_t>(index)]; }

    // The window lost the focus, or the app went to the background, during this frame's gathering: a game
    // in play pauses, as players expect when they switch away.
    void focusLost() { focusLost_ = true; }
    bool lostFocusThisFrame() const { return focusLost_; }

    // The window's size in pixels, for turning positions into the canvas's units.
    glm::vec2 screenSize{1280.0f, 720.0f};

private:
    std::vector<std::string> keysHeld_, keysDown_, keysUp_;
    std::vector<PointerEvent> pointerEvents_;
    std::vector<PointerEvent> held_;
    std::array<GamepadState, MaxGamepads> gamepads_;
    bool focusLost_ = false;
};

}  // namespace engine

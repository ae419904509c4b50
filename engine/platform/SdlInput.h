#pragma once
// Turns SDL's keyboard, mouse, touch and game-controller events into the frame's InputState, in the
// conventions InputState.h documents: key names lower case, the mouse as pointer 0, touches from pointer 1,
// positions in drawable pixels with the origin at the bottom left. It only adds events; the world clears
// the state at the end of each frame.

#include "engine/core/InputState.h"
#include "engine/platform/SdlInputGamepads.h"

#include <SDL.h>
#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <string>

namespace engine {

// The window's size in SDL's window units and in drawable pixels; they differ on high-density screens.
struct SdlViewport {
    glm::vec2 windowSize{1280.0f, 720.0f};
    glm::vec2 drawableSize{1280.0f, 720.0f};
};

class SdlInput {
public:
    // Adds what one SDL event means to `input`; events that are no input are ignored.
    void handle(const SDL_Event& event, const SdlViewport& viewport, InputState& input);
    // Lifts the mouse button and every touch that is down, as if released where they last were: a window
    // that loses focus may never see their release, and a held joystick must not stay held.
    void releasePointers(InputState& input);

    // Lets go of the game controllers; see SdlInputGamepads::closeAll.
    void closeDevices() { gamepads_.closeAll(); }

    // A key's name as Input.h spells it ("a", "space", "left shift"); empty for keys SDL cannot name.
    static std::string keyName(SDL_Keycode key);

    static constexpr int MaxTouches = 10;

private:
    struct Touch {
        SDL_FingerID finger = 0;
        bool down = false;
        glm::vec2 position{0.0f};
    };

    void mouse(PointerPhase phase, int x, int y, const SdlViewport& viewport, InputState& input);
    void touch(const SDL_TouchFingerEvent& event, const SdlViewport& viewport, InputState& input);

    bool mouseDown_ = false;
    glm::vec2 mousePosition_{0.0f};
    std::array<Touch, MaxTouches> touches_{};  // slot i is pointer id i + 1
    SdlInputGamepads gamepads_;
};

}  // namespace engine

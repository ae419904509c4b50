#pragma once
// Game controllers through SDL_GameController: each one connected takes the first free InputState gamepad
// slot and keeps it until it is removed. Sticks read -1..1 with y up, past a small round dead zone;
// triggers 0..1; buttons by SDL's game-controller names ("a", "start", "dpup", ...).

#include "engine/core/InputState.h"

#include <SDL.h>
#include <glm/glm.hpp>

#include <array>

namespace engine {

class SdlInputGamepads {
public:
    SdlInputGamepads() = default;
    ~SdlInputGamepads();
    SdlInputGamepads(const SdlInputGamepads&) = delete;
    SdlInputGamepads& operator=(const SdlInputGamepads&) = delete;

    // Lets go of every open controller; due before SDL's game-controller subsystem is shut down, which frees
    // them itself.
    void closeAll();
    // Handles controller added, removed, axis and button events; false for any other event.
    bool handle(const SDL_Event& event, InputState& input);

    // Stick deflection below this share of the full range reads as rest, so worn sticks do not drift.
    static constexpr float DeadZone = 0.15f;
    // Raw SDL stick axes (each -32768..32767, y down) to a stick vector: y up, length at most 1, zero
    // inside the dead zone and rising smoothly from its edge.
    static glm::vec2 stick(int rawX, int rawY);
    // A raw SDL trigger axis (0..32767) to 0..1.
    static float trigger(int raw);

private:
    struct Slot {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID id = -1;
        std::array<int, SDL_CONTROLLER_AXIS_MAX> axes{};
    };

    void added(int deviceIndex, InputState& input);
    void removed(SDL_JoystickID id, InputState& input);
    void axis(const SDL_ControllerAxisEvent& event, InputState& input);
    void button(const SDL_ControllerButtonEvent& event, InputState& input);
    int slotOf(SDL_JoystickID id) const;

    std::array<Slot, InputState::MaxGamepads> slots_{};
};

}  // namespace engine

/*
 * Keeps a fixed table of open SDL controllers whose slot index is also the gamepad index in
 * InputState. An added event opens a controller and claims a slot; later axis, button and removed
 * events find that slot by SDL's instance id, and those without a slot are dropped. Axis values
 * are remembered per slot, since a stick is computed from two axes that arrive in separate events.
 */
#include "engine/platform/SdlInputGamepads.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

constexpr float AxisRange = 32767.0f;

// The clamp matters at the negative end: -32768 / 32767 is slightly below -1.
float axisValue(int raw) { return std::clamp(static_cast<float>(raw) / AxisRange, -1.0f, 1.0f); }

// The names are copied to `wentUp` before `held` is cleared, so each held button is reported as
// released.
void releaseButtons(GamepadState& pad) {
    for (const std::string& name : pad.held) pad.wentUp.push_back(name);
    pad.held.clear();
}

}  // namespace

SdlInputGamepads::~SdlInputGamepads() { closeAll(); }

void SdlInputGamepads::closeAll() {
    for (Slot& slot : slots_) {
        if (slot.controller) SDL_GameControllerClose(slot.controller);
        // Emptying the slot makes a second call harmless: the destructor calls this again after an
        // explicit closeAll and finds nothing left to close.
        slot = Slot{};
    }
}

glm::vec2 SdlInputGamepads::stick(int rawX, int rawY) {
    const glm::vec2 raw{axisValue(rawX), -axisValue(rawY)};
    const float length = glm::length(raw);
    // This also keeps a zero length out of the division below.
    if (length <= DeadZone) return glm::vec2(0.0f);
    // Rescaling starts the output at 0 on the dead zone's edge instead of jumping to 0.15: a
    // length of 0.575 gives (0.575 - 0.15) / 0.85 = 0.5. A corner with both axes full has length
    // 1.41 and is capped at 1.
    const float scaled = std::min((length - DeadZone) / (1.0f - DeadZone), 1.0f);
    return raw / length * scaled;
}

float SdlInputGamepads::trigger(int raw) { return std::clamp(static_cast<float>(raw) / AxisRange, 0.0f, 1.0f); }

bool SdlInputGamepads::handle(const SDL_Event& event, InputState& input) {
    switch (event.type) {
        // For an added event `which` is a device index, while for a removed one it is the instance
        // id, hence the different parameter types.
        case SDL_CONTROLLERDEVICEADDED: added(event.cdevice.which, input); return true;
        case SDL_CONTROLLERDEVICEREMOVED: removed(event.cdevice.which, input); return true;
        case SDL_CONTROLLERAXISMOTION: axis(event.caxis, input); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: button(event.cbutton, input); return true;
        default: return false;
    }
}

int SdlInputGamepads::slotOf(SDL_JoystickID id) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].controller && slots_[i].id == id) return static_cast<int>(i);
    return -1;
}

void SdlInputGamepads::added(int deviceIndex, InputState& input) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        log::warning(std::string("a game controller was connected but cannot be opened: ") + SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (slotOf(id) >= 0) {  // already ours: SDL reports controllers present at start-up more than once
        // Opening a controller that is already open raises SDL's reference count, so this close
        // gives back the extra reference and the slot's own stays valid.
        SDL_GameControllerClose(controller);
        return;
    }
    auto free = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.controller; });
    if (free == slots_.end()) {
        log::warning("more than " + std::to_string(InputState::MaxGamepads) +
                     " game controllers connected; the extra one is ignored");
        SDL_GameControllerClose(controller);
        return;
    }
    *free = Slot{controller, id, {}};
    GamepadState& pad = input.gamepad(static_cast<int>(free - slots_.begin()));
    // Clears whatever an earlier controller left in this slot's state.
    pad = GamepadState{};
    pad.connected = true;
    const char* name = SDL_GameControllerName(controller);
    log::info(std::string("game controller connected: ") + (name ? name : "unnamed"));
}

void SdlInputGamepads::removed(SDL_JoystickID id, InputState& input) {
    const int index = slotOf(id);
    // A controller turned away because the slots were full has no slot here.
    if (index < 0) return;
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    SDL_GameControllerClose(slot.controller);
    slot = Slot{};
    GamepadState& pad = input.gamepad(index);
    releaseButtons(pad);  // what was held went up, so nothing stays pressed on a pad that is gone
    pad.connected = false;
    pad.leftStick = pad.rightStick = glm::vec2(0.0f);
    pad.leftTrigger = pad.rightTrigger = 0.0f;
}

void SdlInputGamepads::axis(const SDL_ControllerAxisEvent& event, InputState& input) {
    const int index = slotOf(event.which);
    // The second check keeps the index inside `axes`.
    if (index < 0 || event.axis >= SDL_CONTROLLER_AXIS_MAX) return;
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    slot.axes[event.axis] = event.value;
    GamepadState& pad = input.gamepad(index);
    // Both sticks and triggers are recomputed from the stored values, whichever axis moved.
    pad.leftStick = stick(slot.axes[SDL_CONTROLLER_AXIS_LEFTX], slot.axes[SDL_CONTROLLER_AXIS_LEFTY]);
    pad.rightStick = stick(slot.axes[SDL_CONTROLLER_AXIS_RIGHTX], slot.axes[SDL_CONTROLLER_AXIS_RIGHTY]);
    pad.leftTrigger = trigger(slot.axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT]);
    pad.rightTrigger = trigger(slot.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT]);
}

void SdlInputGamepads::button(const SDL_ControllerButtonEvent& event, InputState& input) {
    const int index = slotOf(event.which);
    if (index < 0) return;
    const char* text = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(event.button));
    // SDL has no name for a button outside its known set, and such a button is ignored.
    if (!text) return;
    input.gamepadButton(index, text, event.type == SDL_CONTROLLERBUTTONDOWN);
}

}  // namespace engine

/*
 * Turns a stream of key, button and pointer events into two views: what is held now, and what
 * changed since the last beginFrame. A key or button event is checked against its held list first,
 * so only real transitions reach the per-frame lists. beginFrame has to run before a frame's
 * events are delivered, since it would wipe those that came earlier.
 */
#include "engine/core/InputState.h"

#include <algorithm>

namespace engine {
namespace {
bool contains(const std::vector<std::string>& list, std::string_view key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}
}  // namespace

void InputState::beginFrame() {
    keysDown_.clear();
    keysUp_.clear();
    pointerEvents_.clear();
    focusLost_ = false;
    for (auto& pad : gamepads_) {
        pad.wentDown.clear();
        pad.wentUp.clear();
    }
}

void InputState::gamepadButton(int index, std::string_view button, bool down) {
    GamepadState& pad = gamepad(index);
    const bool held = contains(pad.held, button);
    if (down && !held) {
        pad.held.emplace_back(button);
        pad.wentDown.emplace_back(button);
    } else if (!down && held) {
        std::erase(pad.held, button);
        pad.wentUp.emplace_back(button);
    }
}

void InputState::keyDown(std::string_view key) {
    if (contains(keysHeld_, key)) return;  // key repeat
    keysHeld_.emplace_back(key);
    keysDown_.emplace_back(key);
}

// A key pressed and released within one frame ends up in both keysDown_ and keysUp_ though it is
// no longer held, so a short tap still shows.
void InputState::keyUp(std::string_view key) {
    if (!contains(keysHeld_, key)) return;
    std::erase(keysHeld_, std::string(key));
    keysUp_.emplace_back(key);
}

void InputState::pointer(PointerEvent event) {
    pointerEvents_.push_back(event);
    auto it = std::find_if(held_.begin(), held_.end(), [&](const PointerEvent& p) { return p.id == event.id; });
    if (event.phase == PointerPhase::Up) {
        if (it != held_.end()) held_.erase(it);
    } else if (it != held_.end()) {
        // A repeated Down for a held id also lands here, so one id never has two entries. A Moved
        // for an id that is not held, such as a hovering mouse, is recorded as an event only.
        it->position = event.position;
    } else if (event.phase == PointerPhase::Down) {
        held_.push_back(event);
    }
}

bool InputState::getKey(std::string_view key) const { return contains(keysHeld_, key); }
bool InputState::getKeyDown(std::string_view key) const { return contains(keysDown_, key); }
bool InputState::getKeyUp(std::string_view key) const { return contains(keysUp_, key); }

}  // namespace engine

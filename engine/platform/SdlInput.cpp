/*
 * Sorts SDL events by device and passes them on to the frame's InputState, remembering just enough
 * to keep the downs, moves and ups of a pointer paired. Mouse and finger positions become drawable
 * pixels with y turned upward, and the last one is kept so that a pointer can be lifted without an
 * event from SDL. Event types the switch does not name go on to the game controllers.
 */
#include "engine/platform/SdlInput.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// SDL's own placeholders for synthesised events: mouse events made from touches and touches made from the
// mouse. Each pointer is reported once, from its real source.
constexpr Uint32 MouseFromTouch = SDL_TOUCH_MOUSEID;
constexpr SDL_TouchID TouchFromMouse = SDL_MOUSE_TOUCHID;

}  // namespace

std::string SdlInput::keyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // the bytes of a non-ASCII key name can be.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

void SdlInput::handle(const SDL_Event& event, const SdlViewport& viewport, InputState& input) {
    switch (event.type) {
        case SDL_KEYDOWN:
            // A held key repeats its down event; dropping the repeats leaves one keyDown per
            // press.
            if (event.key.repeat) return;
            if (const std::string name = keyName(event.key.keysym.sym); !name.empty()) input.keyDown(name);
            return;
        case SDL_KEYUP:
            if (const std::string name = keyName(event.key.keysym.sym); !name.empty()) input.keyUp(name);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == MouseFromTouch || event.button.button != SDL_BUTTON_LEFT) return;
            mouse(event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up, event.button.x,
                  event.button.y, viewport, input);
            return;
        case SDL_MOUSEMOTION:
            // Only a pressed mouse is a pointer; hovering is no event for a touch interface.
            if (event.motion.which == MouseFromTouch || !mouseDown_) return;
            mouse(PointerPhase::Moved, event.motion.x, event.motion.y, viewport, input);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (event.tfinger.touchId == TouchFromMouse) return;
            touch(event.tfinger, viewport, input);
            return;
        default:
            gamepads_.handle(event, input);
            return;
    }
}

void SdlInput::mouse(PointerPhase phase, int x, int y, const SdlViewport& viewport, InputState& input) {
    // These two checks keep the sequence strict: no second down while pressed, and no up or move
    // without a down, for instance after releasePointers has already lifted the button.
    if (phase == PointerPhase::Down && mouseDown_) return;
    if (phase != PointerPhase::Down && !mouseDown_) return;
    // With a 1280x720 window on a 2560x1440 drawable the scale is 2, so a click at (100, 50) lands
    // at (200, 1440 - 100) = (200, 1340). The floor of 1 avoids dividing by zero for an empty
    // window.
    const glm::vec2 scale = viewport.drawableSize / glm::max(viewport.windowSize, glm::vec2(1.0f));
    mousePosition_ = {static_cast<float>(x) * scale.x, viewport.drawableSize.y - static_cast<float>(y) * scale.y};
    mouseDown_ = phase != PointerPhase::Up;
    input.pointer({0, phase, mousePosition_});
}

void SdlInput::touch(const SDL_TouchFingerEvent& event, const SdlViewport& viewport, InputState& input) {
    // Finger coordinates are fractions of the window with y down: on a 1280x720 drawable, (0.25,
    // 0.25) becomes (320, 540).
    const glm::vec2 position{event.x * viewport.drawableSize.x, (1.0f - event.y) * viewport.drawableSize.y};
    // A lifted slot still holds its old finger id, so the match needs `down` as well.
    auto held = std::find_if(touches_.begin(), touches_.end(),
                             [&](const Touch& t) { return t.down && t.finger == event.fingerId; });
    if (event.type == SDL_FINGERDOWN) {
        if (held != touches_.end()) return;  // a repeated down of a finger already down
        auto free = std::find_if(touches_.begin(), touches_.end(), [](const Touch& t) { return !t.down; });
        if (free == touches_.end()) {
            log::warning("more than " + std::to_string(MaxTouches) + " touches at once; the extra one is ignored");
            return;
        }
        *free = {event.fingerId, true, position};
        input.pointer({static_cast<int>(free - touches_.begin()) + 1, PointerPhase::Down, position});
        return;
    }
    if (held == touches_.end()) return;  // a finger that went down before we were listening, or an ignored one
    held->position = position;
    const bool lifted = event.type == SDL_FINGERUP;
    // Lifting frees the slot, and the next finger takes the lowest free one: if pointer 1 lifts
    // while pointer 2 stays, a new finger is pointer 1 again.
    held->down = !lifted;
    input.pointer({static_cast<int>(held - touches_.begin()) + 1, lifted ? PointerPhase::Up : PointerPhase::Moved,
                   position});
}

void SdlInput::releasePointers(InputState& input) {
    if (mouseDown_) {
        mouseDown_ = false;
        input.pointer({0, PointerPhase::Up, mousePosition_});
    }
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        if (!touches_[i].down) continue;
        touches_[i].down = false;
        input.pointer({static_cast<int>(i) + 1, PointerPhase::Up, touches_[i].position});
    }
}

}  // namespace engine

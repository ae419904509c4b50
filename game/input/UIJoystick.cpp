#include "game/input/UIJoystick.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/ElementGeometry.h"

#include <algorithm>
#include <limits>

namespace game {

void UIJoystick::awake() {
    if (!parentRect) parentRect = getComponent<engine::RectTransform>();
    if (!handle) engine::log::error("UIJoystick on " + object().path() + " has no handle (the knob); it cannot steer");
}

void UIJoystick::onEnable() {
    returnToStartPos = true;
    if (handle && parentRect && handle->object().parent() != &parentRect->object())
        handle->object().setParent(&parentRect->object(), false);
}

void UIJoystick::onPointerDown(const engine::PointerEventData& event) {
    returnToStartPos = false;
    send(placeKnob(event.position));
}

void UIJoystick::onDrag(const engine::PointerEventData& event) { send(placeKnob(event.position)); }

void UIJoystick::onPointerUp(const engine::PointerEventData&) { returnToStartPos = true; }

void UIJoystick::update() {
    if (!returnToStartPos || !handle) return;
    const glm::vec2 offset = handle->anchoredPosition;
    if (glm::length(offset) <= std::numeric_limits<float>::denorm_min()) {
        returnToStartPos = false;
        return;
    }
    // A share above 1 (a frame longer than 1 / autoReturnSpeed) would throw the knob past home and, beyond 2,
    // ever further out; such a frame brings it home instead.
    const float share = std::min(autoReturnSpeed * world().time().deltaTime(), 1.0f);
    handle->anchoredPosition = offset - offset * share;
    send(glm::vec2(0.0f));
}

glm::vec2 UIJoystick::placeKnob(glm::vec2 windowPoint) {
    engine::RectTransform* knob = handle.get();
    if (!knob) return glm::vec2(0.0f);
    const engine::SceneObject* knobParent = knob->object().parent();
    if (parentRect && parentRect->windowToLocal(windowPoint) && knobParent) {
        // The anchored position is in the units of the knob's parent: move it by the step from where its pivot
        // is to the touch, measured there.
        const engine::ElementGeometry parentGeometry = engine::geometryOf(*knobParent);
        const auto touch = parentGeometry.toLocal(windowPoint);
        const auto pivot = parentGeometry.toLocal(knob->geometry().toWindow(glm::vec2(0.0f)));
        if (touch && pivot) knob->anchoredPosition += *touch - *pivot;
    }
    glm::vec2 offset = knob->anchoredPosition;
    if (glm::length(offset) > radius) {
        offset = glm::normalize(offset) * radius;
        knob->anchoredPosition = offset;
    }
    return offset;
}

void UIJoystick::send(glm::vec2 direction) {
    if (!lookup_.find(world(), inputmanager)) return;
    const float length = glm::length(direction);
    inputmanager->OnTouchScreenJoystickEvent(length > 0.0f ? direction / length : glm::vec2(0.0f));
}

}  // namespace game

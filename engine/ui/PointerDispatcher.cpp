/*
 * Turns pointer phases into handler calls. A down event hit-tests the scene, walks up to the
 * object that takes the press and records it under the pointer's id; drags and the release then go
 * to that object, wherever the pointer is. Events for an id without a record are dropped. Targets
 * are kept as handles and fetched again for each event, because handlers can change the scene in
 * between.
 */
#include "engine/ui/PointerDispatcher.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiScene.h"

#include <exception>

namespace engine {

namespace {

SceneObject* hitAt(const UiScene& scene, glm::vec2 point) {
    const UiElement* hit = scene.topmostRaycastTarget(point);
    return hit ? hit->object : nullptr;
}

// Calls `deliver` on every active, enabled pointer handler of the object; a handler that throws is logged and
// the others still hear the event.
template <class Deliver>
void deliverTo(SceneObject* object, const char* what, Deliver deliver) {
    if (!object || !object->activeInHierarchy()) return;
    // Indexed, with the size read on each pass, so a handler that adds a component does not
    // invalidate the loop.
    for (std::size_t i = 0; i < object->components().size(); ++i) {
        Component& component = *object->components()[i];
        auto* handler = componentAs<PointerHandler>(component);
        if (!handler || !component.isActiveAndEnabled()) continue;
        try {
            deliver(*handler);
        } catch (const std::exception& e) {
            log::error(std::string(what) + " of " + component.type().name() + " on " + object->path() +
                       " failed: " + e.what());
        }
        // A handler may have hidden its own object; the remaining handlers then hear nothing.
        if (!object->activeInHierarchy()) return;
    }
}

}  // namespace

SceneObject* PointerDispatcher::pressedBy(int pointerId) const {
    auto it = presses_.find(pointerId);
    // Null both for an unknown pointer and for a press that found no target.
    return it == presses_.end() ? nullptr : it->second.target.get();
}

void PointerDispatcher::dispatch(const PointerEvent& event, const SceneSource& scene) {
    switch (event.phase) {
    case PointerPhase::Down: down(event, scene); break;
    case PointerPhase::Moved: drag(event, scene); break;
    case PointerPhase::Up: up(event, scene, true); break;
    }
}

void PointerDispatcher::down(const PointerEvent& event, const SceneSource& scene) {
    // Done before the hit test, so the new press sees whatever the old target's up handlers
    // changed.
    if (presses_.count(event.id)) up(event, scene, false);  // a release we never heard of: close the old press
    SceneObject* hit = hitAt(scene(), event.position);
    SceneObject* target = pointerTargetOf(hit);
    // Recorded before delivery, so pressedBy already answers inside onPointerDown. A press on
    // empty space is kept with a null target, and sliding onto a control later does not press it.
    presses_[event.id] = {Handle<SceneObject>(target), event.position, event.position};
    if (!target) return;
    const PointerEventData data{event.id, event.position, glm::vec2(0.0f), event.position, target, hit};
    deliverTo(target, "pointer down", [&](PointerHandler& h) { h.onPointerDown(data); });
}

void PointerDispatcher::drag(const PointerEvent& event, const SceneSource& scene) {
    auto it = presses_.find(event.id);
    if (it == presses_.end()) return;  // a pointer moving without being pressed (the mouse hovering)
    Press& press = it->second;
    const glm::vec2 delta = event.position - press.lastPosition;
    // Advanced on each move, so positions 100, 104 and 110 give deltas of 4 and 6, not the
    // distance from the press.
    press.lastPosition = event.position;
    SceneObject* target = press.target.get();
    if (!target) return;
    const PointerEventData data{event.id, event.position, delta, press.pressPosition, target,
                                hitAt(scene(), event.position)};
    deliverTo(target, "drag", [&](PointerHandler& h) { h.onDrag(data); });
}

void PointerDispatcher::up(const PointerEvent& event, const SceneSource& scene, bool mayClick) {
    auto it = presses_.find(event.id);
    if (it == presses_.end()) return;
    // Copied and erased before any handler runs, so pressedBy reports the pointer as released
    // during the up and click handlers.
    const Press press = it->second;
    presses_.erase(it);
    SceneObject* target = press.target.get();
    if (!target) return;
    SceneObject* hit = hitAt(scene(), event.position);
    const PointerEventData data{event.id, event.position, event.position - press.lastPosition, press.pressPosition,
                                target, hit};
    // Compares the objects that take presses, not the raw hits: going down on a button's label and
    // up on its background still clicks.
    const bool releasedOnTarget = mayClick && pointerTargetOf(hit) == target;  // judged before the up handlers change anything
    deliverTo(target, "pointer up", [&](PointerHandler& h) { h.onPointerUp(data); });
    // The handle is checked again because an up handler may have removed the target.
    if (releasedOnTarget && press.target)
        deliverTo(press.target.get(), "click", [&](PointerHandler& h) { h.onPointerClick(data); });
}

}  // namespace engine

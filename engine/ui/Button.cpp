/*
 * Routes pointer clicks through press(), so they share its interactable check, and reports broken
 * onClick bindings at start.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"

namespace engine {

void Button::start() { reportBrokenCalls(onClick, "Button on " + object().path(), "onClick"); }

void Button::press() {
    if (!isInteractable()) return;
    invokeAll(onClick, {}, "Button on " + object().path());
    clicked.raise();
}

void Button::onPointerClick(const PointerEventData&) { press(); }

}  // namespace engine

/*
 * Tracks the ids of the pointers holding a control and derives its tint from them and the
 * interactable flag.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"

#include <algorithm>

namespace engine {

Graphic* Selectable::stateGraphic() const {
    if (Graphic* target = targetGraphic.get()) return target;
    return getComponent<Graphic>();
}

glm::vec4 Selectable::stateTint() const {
    if (transition == SelectableTransition::None) return glm::vec4(1.0f);
    // Tested before the press, so a control switched off while held shows as disabled.
    if (!interactable) return disabledColor;
    return isPressed() ? pressedColor : normalColor;
}

void Selectable::onPointerDown(const PointerEventData& event) {
    if (!isInteractable()) return;
    if (std::find(pressingPointers_.begin(), pressingPointers_.end(), event.pointerId) == pressingPointers_.end())
        pressingPointers_.push_back(event.pointerId);
}

// Does not ask for interactability, so a control switched off mid-press still lets go.
void Selectable::onPointerUp(const PointerEventData& event) { std::erase(pressingPointers_, event.pointerId); }

// A disabled control hears no release, so held pointers are forgotten now.
void Selectable::onDisable() { pressingPointers_.clear(); }

}  // namespace engine

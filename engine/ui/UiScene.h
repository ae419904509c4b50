#pragma once
// A snapshot of every user-interface element on screen, in draw order: canvases by sort order (then creation
// order), and inside each canvas its objects depth first, parents before children and earlier siblings
// before later ones, so what comes later is drawn on top. Only objects active in the hierarchy under an
// enabled canvas are elements; a canvas inside another counts as a plain element of the outer one.
// Taken afresh whenever the user interface needs it, since any component may move or hide elements.

#include "engine/ui/ElementGeometry.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class SceneObject;
class World;

struct UiElement {
    SceneObject* object;
    ElementGeometry geometry;
};

class UiScene {
public:
    static UiScene collect(World& world);

    const std::vector<UiElement>& elements() const { return elements_; }
    // The element of an object, when it is one.
    const UiElement* find(const SceneObject& object) const;
    // The topmost element under a window point whose graphic is a raycast target; nullptr when none.
    const UiElement* topmostRaycastTarget(glm::vec2 windowPoint) const;

private:
    std::vector<UiElement> elements_;
};

// The object that takes a pointer pressed on `hit`: `hit` or its nearest ancestor with an active, enabled
// PointerHandler component; nullptr when there is none.
SceneObject* pointerTargetOf(SceneObject* hit);

}  // namespace engine

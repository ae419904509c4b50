#pragma once
// Where a user-interface element is on screen: a 2D affine map from the element's own units (origin at its
// pivot, canvas units before the canvas scale) to window pixels (origin bottom left), and its rectangle in
// those own units. Rotation and scale of the element's transform are part of the map, so a turning wheel's
// children turn with it.

#include <glm/glm.hpp>

#include <array>
#include <optional>

namespace engine {

class Canvas;
class RectTransform;
class Transform;
class SceneObject;

// An axis-aligned rectangle in window pixels.
struct WindowRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
};

struct ElementGeometry {
    glm::mat3 localToWindow{1.0f};  // own units to window pixels
    glm::vec2 localMin{0.0f};       // the rectangle, in own units
    glm::vec2 localMax{0.0f};

    glm::vec2 localSize() const { return localMax - localMin; }
    glm::vec2 toWindow(glm::vec2 local) const;
    // The own-units point under a window point; empty when the element is squashed flat (scale 0).
    std::optional<glm::vec2> toLocal(glm::vec2 window) const;
    // Corners in window pixels: bottom left, bottom right, top right, top left (before rotation).
    std::array<glm::vec2, 4> windowCorners() const;
    // The smallest window rectangle holding the corners; the exact rectangle when nothing is rotated.
    WindowRect windowBounds() const;
    glm::vec2 windowCenter() const;
    bool contains(glm::vec2 window) const;
    // Window pixels per own unit (the canvas scale times the element's own scale).
    float pixelsPerUnit() const;
};

// The canvas's own geometry: it fills the window, its units scaled by the canvas's scale factor.
ElementGeometry canvasGeometry(const Canvas& canvas, glm::vec2 screenSize);
// The geometry of `child` inside its parent's: from its RectTransform, or the parent's own rectangle when the
// child has none (a plain grouping object).
ElementGeometry childGeometry(const ElementGeometry& parent, const SceneObject& child);
// The same with the child's rectangle (nullptr: none) and transform already at hand.
ElementGeometry childGeometry(const ElementGeometry& parent, const RectTransform* rect, const Transform& transform);
// The geometry of any object through its parents, from the topmost canvas above it. Without a canvas, the
// window in pixels stands in as the parent of the topmost object.
ElementGeometry geometryOf(const SceneObject& object);

}  // namespace engine

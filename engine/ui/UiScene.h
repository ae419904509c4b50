#pragma once
// A snapshot of every user-interface element on screen, in draw order: canvases by sort order (then creation
// order), and inside each canvas its objects depth first, parents before children and earlier siblings
// before later ones, so what comes later is drawn on top. Only objects active in the hierarchy under an
// enabled canvas are elements; a canvas inside another counts as a plain element of the outer one.
// Taken again whenever the user interface needs it, since any component may move or hide elements. Which
// elements there are is read from the object tree only when the world's view tree version says the tree changed
// in or around a canvas; otherwise recollecting only places again the elements whose geometry may have moved
// (its own rectangle, rotation or scale changed, or its parent's geometry did; a canvas's changes with the screen
// size and its scaling) and sorts the canvases again. A scene kept and recollected reuses its storage, so taking
// it every frame allocates nothing once it has had room.

#include "engine/ui/ElementGeometry.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class RectTransform;
class SceneObject;
class World;

struct UiElement {
    SceneObject* object;
    ElementGeometry geometry;
};

class UiScene {
public:
    // A new snapshot of the world's user interface.
    static UiScene collect(World& world);
    // Takes the snapshot again into this scene, as collect would; the elements seen before are dropped.
    void recollect(World& world);

    const std::vector<UiElement>& elements() const { return elements_; }
    // The element of an object, when it is one.
    const UiElement* find(const SceneObject& object) const;
    // The topmost element under a window point whose graphic is a raycast target; nullptr when none.
    const UiElement* topmostRaycastTarget(glm::vec2 windowPoint) const;

private:
    // Where an element's geometry comes from: its parent element (an index into the same canvas's elements,
    // or none for the canvas itself) and its rectangle, if it has one.
    struct Placement {
        std::size_t parent;
        const RectTransform* rect;
    };
    static constexpr std::size_t NoParent = static_cast<std::size_t>(-1);
    // What a child's geometry is worked out from besides its parent's, as it was when last placed. Compared
    // bit for bit, so that any change at all (a not-a-number too) places it again.
    struct PlacedFrom {
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        glm::quat rotation;
        glm::vec2 scale;
        bool operator==(const PlacedFrom& other) const;
    };
    // One canvas's elements, in the order they draw.
    struct CanvasElements {
        const Canvas* canvas = nullptr;
        std::vector<UiElement> elements;
        std::vector<Placement> placements;  // one per element
        std::vector<PlacedFrom> placedFrom;  // one per element; unused for the canvas and plain grouping objects
        std::vector<bool> moved;             // one per element: placed again in this pass
        bool placed = false;                 // false until placed since the elements were found
    };

    void findElements(World& world);
    void findCanvases(SceneObject& object);
    void collectTree(SceneObject& object, std::size_t parent, CanvasElements& out);
    void placeElements(glm::vec2 screenSize);
    static void placeCanvas(CanvasElements& canvas, glm::vec2 screenSize);

    std::vector<UiElement> elements_;
    // Working storage of recollect, kept for the next snapshot: the first canvasCount_ canvases are this one's.
    std::vector<CanvasElements> canvases_;
    std::size_t canvasCount_ = 0;
    std::vector<std::size_t> drawOrder_;  // indices into canvases_
    std::uint64_t treeVersion_ = 0;       // the world's view tree version the elements were found at
    const World* world_ = nullptr;        // the world they were found in; none yet
};

// The object that takes a pointer pressed on `hit`: `hit` or its nearest ancestor with an active, enabled
// PointerHandler component; nullptr when there is none.
SceneObject* pointerTargetOf(SceneObject* hit);

}  // namespace engine

/*
 * Gathers the canvases and their elements from the object tree, works out where they lie in the
 * window and finds the element under a point. recollect finds the elements anew if the world or
 * its tree version differs, places them, then sorts the canvases and copies their elements into
 * one flat list. Each canvas keeps its elements' parent indices and the inputs they were last
 * placed from, which lets a later pass skip what did not move. Pointers from find and
 * topmostRaycastTarget lead into the flat list, so they last until the next recollect.
 */
#include "engine/ui/UiScene.h"

#include "engine/core/SameBits.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

#include <utility>

namespace engine {

namespace {

bool isShown(const SceneObject& object) { return object.activeInHierarchy() && !object.isDestroyPending(); }

bool sameGeometry(const ElementGeometry& a, const ElementGeometry& b) {
    // Padding bytes have no defined value and could make equal geometries differ. Compared by
    // bits, a not-a-number equals itself, so it does not count as moved in every pass.
    static_assert(sizeof(ElementGeometry) == 13 * sizeof(float), "compared bit for bit: no padding");
    return sameBits(a, b);
}

}  // namespace

UiScene UiScene::collect(World& world) {
    UiScene scene;
    scene.recollect(world);
    return scene;
}

void UiScene::recollect(World& world) {
    // The world is compared as well, since two worlds may have the same version number.
    if (world_ != &world || treeVersion_ != world.viewTreeVersion()) findElements(world);
    placeElements(world.input().screenSize);

    // By sort order, equal orders as found. An insertion sort, as there are few canvases and std::stable_sort
    // would take a heap buffer every frame. Done every time: a canvas's sort order may change at any time.
    drawOrder_.clear();
    for (std::size_t i = 0; i < canvasCount_; ++i) {
        drawOrder_.push_back(i);
        // The strict comparison keeps equal orders as found: sort orders 5, 0, 5 give the indices
        // 1, 0, 2.
        for (std::size_t j = i; j > 0 && canvases_[drawOrder_[j - 1]].canvas->sortOrder >
                                             canvases_[drawOrder_[j]].canvas->sortOrder;
             --j)
            std::swap(drawOrder_[j - 1], drawOrder_[j]);
    }
    elements_.clear();
    for (std::size_t i : drawOrder_)
        elements_.insert(elements_.end(), canvases_[i].elements.begin(), canvases_[i].elements.end());
}

void UiScene::findElements(World& world) {
    world_ = &world;
    treeVersion_ = world.viewTreeVersion();
    canvasCount_ = 0;
    world.forEachRoot([&](SceneObject& root) { findCanvases(root); });
}

void UiScene::findCanvases(SceneObject& object) {
    if (!isShown(object)) return;
    // A disabled canvas is passed through, so an enabled one below it becomes a canvas of its own.
    // Under an enabled canvas the search stops, as collectTree takes the whole branch.
    if (const Canvas* canvas = object.getComponent<Canvas>(); canvas && canvas->enabled()) {
        // Slots past canvasCount_ keep their vectors from earlier snapshots and are filled again
        // before new ones are added.
        if (canvasCount_ == canvases_.size()) canvases_.emplace_back();
        CanvasElements& found = canvases_[canvasCount_++];
        found.canvas = canvas;
        found.elements.clear();
        found.placements.clear();
        found.placed = false;
        collectTree(object, NoParent, found);
        return;
    }
    for (SceneObject* child : object.children()) findCanvases(*child);
}

void UiScene::collectTree(SceneObject& object, std::size_t parent, CanvasElements& out) {
    const std::size_t self = out.elements.size();
    out.elements.push_back({&object, {}});
    // The parent is an index because the vector may move as it grows. The canvas's own
    // RectTransform is left out: its geometry comes from the screen size.
    out.placements.push_back({parent, parent == NoParent ? nullptr : object.getComponent<RectTransform>()});
    for (std::size_t i = 0; i < object.children().size(); ++i) {
        SceneObject& child = *object.children()[i];
        if (isShown(child)) collectTree(child, self, out);
    }
}

// Parents come before their children, so one pass in order places every element inside its parent.
void UiScene::placeElements(glm::vec2 screenSize) {
    for (std::size_t c = 0; c < canvasCount_; ++c) placeCanvas(canvases_[c], screenSize);
}

// An element is placed again when its parent was, or when what its own geometry is worked out from changed;
// the rest keep the geometry they had.
void UiScene::placeCanvas(CanvasElements& canvas, glm::vec2 screenSize) {
    const std::size_t count = canvas.elements.size();
    if (!canvas.placed) {
        // Entries may be left over from other elements that used this slot. They do no harm: while
        // placed is false everything is placed, whatever the comparison says.
        canvas.placedFrom.resize(count);
        canvas.moved.assign(count, true);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const Placement& placement = canvas.placements[i];
        UiElement& element = canvas.elements[i];
        if (placement.parent == NoParent) {
            const ElementGeometry geometry = canvasGeometry(*canvas.canvas, screenSize);
            // Worked out in every pass, but marked as moved only on a real difference, so a still
            // canvas does not make its children be placed again.
            canvas.moved[i] = !canvas.placed || !sameGeometry(geometry, element.geometry);
            element.geometry = geometry;
            continue;
        }
        // The parent's flag already belongs to this pass, so a move spreads down: a moved panel
        // moves its button, and the button its label.
        bool moved = !canvas.placed || canvas.moved[placement.parent];
        if (placement.rect) {
            const RectTransform& rect = *placement.rect;
            const Transform& transform = element.object->transform();
            // Whatever childGeometry takes from the rectangle or the transform must be listed
            // here, or a change to it would leave the element where it was.
            const PlacedFrom now{rect.anchorMin,        rect.anchorMax, rect.pivot,
                                 rect.anchoredPosition, rect.sizeDelta, transform.localRotation,
                                 glm::vec2(transform.localScale)};
            if (!(now == canvas.placedFrom[i])) {
                canvas.placedFrom[i] = now;
                moved = true;
            }
        }
        canvas.moved[i] = moved;
        if (moved)
            element.geometry =
                childGeometry(canvas.elements[placement.parent].geometry, placement.rect, element.object->transform());
    }
    canvas.placed = true;
}

bool UiScene::PlacedFrom::operator==(const PlacedFrom& other) const {
    // Five vec2, a quaternion and another vec2: 10 + 4 + 2 = 16 floats.
    static_assert(sizeof(PlacedFrom) == 16 * sizeof(float), "compared bit for bit: no padding");
    return sameBits(*this, other);
}

const UiElement* UiScene::find(const SceneObject& object) const {
    for (const UiElement& e : elements_)
        if (e.object == &object) return &e;
    return nullptr;
}

const UiElement* UiScene::topmostRaycastTarget(glm::vec2 windowPoint) const {
    // Backwards, since what is drawn last lies on top. Elements that are not raycast targets let
    // the point through to those below.
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        const Graphic* graphic = it->object->getComponent<Graphic>();
        if (graphic && graphic->raycastTarget && graphic->isActiveAndEnabled() && it->geometry.contains(windowPoint))
            return &*it;
    }
    return nullptr;
}

// A press on a label inside a button thus reaches the button. A disabled handler is passed over
// and the search goes on upwards; a null hit gives nullptr.
SceneObject* pointerTargetOf(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->parent())
        for (const auto& c : o->components())
            if (componentAs<PointerHandler>(*c) && c->isActiveAndEnabled()) return o;
    return nullptr;
}

}  // namespace engine

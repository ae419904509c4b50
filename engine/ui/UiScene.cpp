#include "engine/ui/UiScene.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

#include <utility>

namespace engine {

namespace {

bool isShown(const SceneObject& object) { return object.activeInHierarchy() && !object.isDestroyPending(); }

void collectTree(SceneObject& object, const ElementGeometry& geometry, std::vector<UiElement>& out) {
    out.push_back({&object, geometry});
    for (std::size_t i = 0; i < object.children().size(); ++i) {
        SceneObject& child = *object.children()[i];
        if (isShown(child)) collectTree(child, childGeometry(geometry, child), out);
    }
}

}  // namespace

UiScene UiScene::collect(World& world) {
    UiScene scene;
    scene.recollect(world);
    return scene;
}

void UiScene::recollect(World& world) {
    canvasCount_ = 0;
    const glm::vec2 screenSize = world.input().screenSize;
    world.forEachRoot([&](SceneObject& root) { findCanvases(root, screenSize); });

    // By sort order, equal orders as found. An insertion sort, as there are few canvases and std::stable_sort
    // would take a heap buffer every frame.
    drawOrder_.clear();
    for (std::size_t i = 0; i < canvasCount_; ++i) {
        drawOrder_.push_back(i);
        for (std::size_t j = i; j > 0 && canvases_[drawOrder_[j - 1]].sortOrder > canvases_[drawOrder_[j]].sortOrder;
             --j)
            std::swap(drawOrder_[j - 1], drawOrder_[j]);
    }
    elements_.clear();
    for (std::size_t i : drawOrder_)
        elements_.insert(elements_.end(), canvases_[i].elements.begin(), canvases_[i].elements.end());
}

void UiScene::findCanvases(SceneObject& object, glm::vec2 screenSize) {
    if (!isShown(object)) return;
    if (const Canvas* canvas = object.getComponent<Canvas>(); canvas && canvas->enabled()) {
        if (canvasCount_ == canvases_.size()) canvases_.emplace_back();
        CanvasElements& found = canvases_[canvasCount_++];
        found.sortOrder = canvas->sortOrder;
        found.elements.clear();
        collectTree(object, canvasGeometry(*canvas, screenSize), found.elements);
        return;
    }
    for (SceneObject* child : object.children()) findCanvases(*child, screenSize);
}

const UiElement* UiScene::find(const SceneObject& object) const {
    for (const UiElement& e : elements_)
        if (e.object == &object) return &e;
    return nullptr;
}

const UiElement* UiScene::topmostRaycastTarget(glm::vec2 windowPoint) const {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        const Graphic* graphic = it->object->getComponent<Graphic>();
        if (graphic && graphic->raycastTarget && graphic->isActiveAndEnabled() && it->geometry.contains(windowPoint))
            return &*it;
    }
    return nullptr;
}

SceneObject* pointerTargetOf(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->parent())
        for (const auto& c : o->components())
            if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return o;
    return nullptr;
}

}  // namespace engine

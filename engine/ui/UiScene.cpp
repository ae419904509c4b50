#include "engine/ui/UiScene.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

#include <algorithm>

namespace engine {

namespace {

struct CanvasElements {
    int sortOrder;
    std::vector<UiElement> elements;
};

bool isShown(const SceneObject& object) { return object.activeInHierarchy() && !object.isDestroyPending(); }

void collectTree(SceneObject& object, const ElementGeometry& geometry, std::vector<UiElement>& out) {
    out.push_back({&object, geometry});
    for (std::size_t i = 0; i < object.children().size(); ++i) {
        SceneObject& child = *object.children()[i];
        if (isShown(child)) collectTree(child, childGeometry(geometry, child), out);
    }
}

void findCanvases(SceneObject& object, glm::vec2 screen, std::vector<CanvasElements>& canvases) {
    if (!isShown(object)) return;
    if (const Canvas* canvas = object.getComponent<Canvas>(); canvas && canvas->enabled()) {
        canvases.push_back({canvas->sortOrder, {}});
        collectTree(object, canvasGeometry(*canvas, screen), canvases.back().elements);
        return;
    }
    for (SceneObject* child : object.children()) findCanvases(*child, screen, canvases);
}

}  // namespace

UiScene UiScene::collect(World& world) {
    std::vector<CanvasElements> canvases;
    for (SceneObject* root : world.roots()) findCanvases(*root, world.input().screenSize, canvases);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const CanvasElements& a, const CanvasElements& b) { return a.sortOrder < b.sortOrder; });
    UiScene scene;
    for (CanvasElements& canvas : canvases)
        scene.elements_.insert(scene.elements_.end(), canvas.elements.begin(), canvas.elements.end());
    return scene;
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

/*
 * Rebuilds the triangle list from a scene that is already placed, keeping the scene's order so
 * that later elements cover earlier ones. State tints are settled for all elements before the
 * first mesh is built. A graphic then passes through two buffers: its mesh in own units, and that
 * mesh behind its outline copies, moved to window pixels.
 */
#include "engine/ui/UiDrawListBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiScene.h"

namespace engine {

namespace {

// Two passes, because a control's graphic may sit on another element: in a single pass the reset
// to white could wipe a tint just set. The reset also clears the tint left by a control that has
// since been disabled.
void applyStateTints(const UiScene& scene) {
    for (const UiElement& element : scene.elements())
        element.object->forEachComponent<Graphic>([](Graphic& graphic) { graphic.setTint(glm::vec4(1.0f)); });
    for (const UiElement& element : scene.elements())
        element.object->forEachComponent<Selectable>([](Selectable& control) {
            if (Graphic* graphic = control.stateGraphic(); graphic && control.isActiveAndEnabled())
                graphic->setTint(control.stateTint());
        });
}

// The object's first active, enabled graphic.
const Graphic* shownGraphic(const SceneObject& object) {
    const Graphic* shown = nullptr;
    object.forEachComponent<Graphic>([&](const Graphic& graphic) {
        if (!shown && graphic.isActiveAndEnabled()) shown = &graphic;
    });
    return shown;
}

}  // namespace

void UiDrawListBuilder::build(const UiScene& scene, FontAtlas* font, SpriteCache& sprites, DrawList2D& out) {
    out.clear();
    applyStateTints(scene);
    for (const UiElement& element : scene.elements()) {
        const Graphic* graphic = shownGraphic(*element.object);
        if (!graphic) continue;
        const ElementGeometry& g = element.geometry;
        mesh_.image = nullptr;
        mesh_.vertices.clear();
        graphic->buildMesh({g.localMin, g.localMax, g.pixelsPerUnit(), font, &sprites}, mesh_);
        if (mesh_.vertices.empty()) continue;
        triangles_.clear();
        if (const Outline* outline = element.object->getComponent<Outline>(); outline && outline->isActiveAndEnabled())
            outline->appendCopies(mesh_.vertices, triangles_);
        triangles_.insert(triangles_.end(), mesh_.vertices.begin(), mesh_.vertices.end());
        // Runs after the outline copies are added, so they turn and scale with the element.
        for (Vertex2D& v : triangles_) v.position = g.toWindow(v.position);
        out.addTriangles(mesh_.image, triangles_.data(), triangles_.size());
    }
}

}  // namespace engine

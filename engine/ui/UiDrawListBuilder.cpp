#include "engine/ui/UiDrawListBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiScene.h"

namespace engine {

namespace {

void applyStateTints(const UiScene& scene) {
    for (const UiElement& element : scene.elements())
        for (Graphic* graphic : element.object->getComponents<Graphic>()) graphic->setTint(glm::vec4(1.0f));
    for (const UiElement& element : scene.elements())
        for (Selectable* control : element.object->getComponents<Selectable>())
            if (Graphic* graphic = control->stateGraphic(); graphic && control->isActiveAndEnabled())
                graphic->setTint(control->stateTint());
}

Graphic* shownGraphic(const SceneObject& object) {
    for (Graphic* graphic : object.getComponents<Graphic>())
        if (graphic->isActiveAndEnabled()) return graphic;
    return nullptr;
}

}  // namespace

void buildUiDrawList(const UiScene& scene, FontAtlas* font, SpriteCache& sprites, DrawList2D& out) {
    out.clear();
    applyStateTints(scene);
    std::vector<Vertex2D> triangles;
    for (const UiElement& element : scene.elements()) {
        const Graphic* graphic = shownGraphic(*element.object);
        if (!graphic) continue;
        const ElementGeometry& g = element.geometry;
        GraphicMesh mesh;
        graphic->buildMesh({g.localMin, g.localMax, g.pixelsPerUnit(), font, &sprites}, mesh);
        if (mesh.vertices.empty()) continue;
        triangles.clear();
        if (const Outline* outline = element.object->getComponent<Outline>(); outline && outline->isActiveAndEnabled())
            outline->appendCopies(mesh.vertices, triangles);
        triangles.insert(triangles.end(), mesh.vertices.begin(), mesh.vertices.end());
        for (Vertex2D& v : triangles) v.position = g.toWindow(v.position);
        out.addTriangles(mesh.image, triangles.data(), triangles.size());
    }
}

}  // namespace engine

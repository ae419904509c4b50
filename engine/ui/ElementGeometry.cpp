/*
 * Computes where elements land in the window. geometryOf climbs from an object through its parents
 * to the topmost canvas, then walks back down, and each childGeometry step builds a child's map
 * and rectangle from its parent's. The resulting geometry converts points both ways, and its hit
 * test works by taking the window point back into own units, where the rectangle is axis-aligned
 * even if the element is turned.
 */
#include "engine/ui/ElementGeometry.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

glm::vec2 ElementGeometry::toWindow(glm::vec2 local) const {
    return glm::vec2(localToWindow * glm::vec3(local, 1.0f));
}

std::optional<glm::vec2> ElementGeometry::toLocal(glm::vec2 window) const {
    // The determinant is the factor by which the map scales areas, so this limit matches a uniform
    // scale of one millionth; below it the inverse would blow up.
    if (std::abs(glm::determinant(localToWindow)) < 1e-12f) return std::nullopt;
    return glm::vec2(glm::inverse(localToWindow) * glm::vec3(window, 1.0f));
}

std::array<glm::vec2, 4> ElementGeometry::windowCorners() const {
    return {toWindow(localMin), toWindow({localMax.x, localMin.y}), toWindow(localMax),
            toWindow({localMin.x, localMax.y})};
}

WindowRect ElementGeometry::windowBounds() const {
    const auto corners = windowCorners();
    // Starts from a real corner, because a box starting at zero would always include the window's
    // origin.
    WindowRect bounds{corners[0], corners[0]};
    for (const glm::vec2& c : corners) {
        bounds.min = glm::min(bounds.min, c);
        bounds.max = glm::max(bounds.max, c);
    }
    return bounds;
}

glm::vec2 ElementGeometry::windowCenter() const { return toWindow((localMin + localMax) * 0.5f); }

bool ElementGeometry::contains(glm::vec2 window) const {
    const auto local = toLocal(window);
    if (!local) return false;
    // A negative sizeDelta can make the size negative and swap the two corners, so they are put in
    // order first.
    const glm::vec2 lo = glm::min(localMin, localMax), hi = glm::max(localMin, localMax);
    return local->x >= lo.x && local->x <= hi.x && local->y >= lo.y && local->y <= hi.y;
}

float ElementGeometry::pixelsPerUnit() const {
    // The root of the area factor is the geometric mean of the two scales: 2 by 8 gives 4. The
    // absolute value keeps mirrored elements valid.
    return std::sqrt(std::abs(localToWindow[0][0] * localToWindow[1][1] - localToWindow[0][1] * localToWindow[1][0]));
}

ElementGeometry canvasGeometry(const Canvas& canvas, glm::vec2 screenSize) {
    const float scale = canvas.scaleFor(screenSize);
    ElementGeometry g;
    g.localToWindow = glm::mat3(scale, 0.0f, 0.0f, 0.0f, scale, 0.0f, 0.0f, 0.0f, 1.0f);
    // localMin stays at 0, so a window 1920 pixels wide at scale 1.5 gives a canvas 1280 units
    // wide.
    g.localMax = glm::max(screenSize, glm::vec2(0.0f)) / scale;
    return g;
}

namespace {

// The element's rotation and scale, seen from the front: the x and y columns of its transform.
glm::mat3 planarRotationScale(const Transform& transform) {
    // Only the x and y parts of the turned axes are kept, so a turn out of the plane foreshortens:
    // 60 degrees about the y axis halves the width.
    const glm::mat3 rotation = glm::mat3_cast(transform.localRotation);
    const glm::vec2 x = glm::vec2(rotation[0]) * transform.localScale.x;
    const glm::vec2 y = glm::vec2(rotation[1]) * transform.localScale.y;
    return glm::mat3(x.x, x.y, 0.0f, y.x, y.y, 0.0f, 0.0f, 0.0f, 1.0f);
}

}  // namespace

ElementGeometry childGeometry(const ElementGeometry& parent, const SceneObject& child) {
    return childGeometry(parent, child.getComponent<RectTransform>(), child.transform());
}

ElementGeometry childGeometry(const ElementGeometry& parent, const RectTransform* rect, const Transform& transform) {
    if (!rect) return parent;
    const glm::vec2 parentSize = parent.localSize();
    const glm::vec2 anchorLow = parent.localMin + rect->anchorMin * parentSize;
    const glm::vec2 anchorHigh = parent.localMin + rect->anchorMax * parentSize;
    // Anchors at 0 and 1 in a parent 400 wide with a sizeDelta of -20 give 380; when the anchors
    // coincide, sizeDelta is the whole size.
    const glm::vec2 size = anchorHigh - anchorLow + rect->sizeDelta;
    const glm::vec2 pivotAt = anchorLow + (anchorHigh - anchorLow) * rect->pivot + rect->anchoredPosition;

    const glm::mat3 translation(1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, pivotAt.x, pivotAt.y, 1.0f);
    ElementGeometry g;
    // Applied from right to left: the element turns and scales about its own pivot, is moved to
    // its place in the parent, and then goes through the parent's map. Another order would turn or
    // scale the offset too.
    g.localToWindow = parent.localToWindow * translation * planarRotationScale(transform);
    g.localMin = -rect->pivot * size;
    g.localMax = (glm::vec2(1.0f) - rect->pivot) * size;
    return g;
}

ElementGeometry geometryOf(const SceneObject& object) {
    std::vector<const SceneObject*> chain;  // from the object up to the topmost canvas (or the root)
    std::size_t canvasAt = 0;
    bool hasCanvas = false;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        chain.push_back(o);
        // The climb does not stop at the first canvas, so a higher one replaces it and a nested
        // canvas is placed like an ordinary child.
        if (o->getComponent<Canvas>()) {
            canvasAt = chain.size() - 1;
            hasCanvas = true;
        }
    }
    const glm::vec2 screen = object.world().input().screenSize;
    ElementGeometry g;
    std::size_t next = chain.size();
    if (hasCanvas) {
        g = canvasGeometry(*chain[canvasAt]->getComponent<Canvas>(), screen);
        // The canvas's own geometry is already in g, so the walk down begins with the object just
        // below it.
        next = canvasAt;
    } else {
        g.localMax = screen;
    }
    while (next-- > 0) g = childGeometry(g, *chain[next]);
    return g;
}

}  // namespace engine

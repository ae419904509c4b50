/*
 * Compares two objects without walking the whole tree: the deeper one is lifted to the other's
 * depth, then both climb in step until their parents match. Siblings are decided by position,
 * roots by creation order. Components compare through their objects first.
 */
#include "engine/render/SceneOrder.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cstddef>

namespace engine {
namespace {

std::size_t depthOf(const SceneObject& object) {
    std::size_t depth = 0;
    for (const SceneObject* o = object.parent(); o; o = o->parent()) ++depth;
    return depth;
}

// `levels` must not exceed the object's depth, or the climb runs past the root.
const SceneObject& ancestorOf(const SceneObject& object, std::size_t levels) {
    const SceneObject* o = &object;
    for (; levels > 0; --levels) o = o->parent();
    return *o;
}

// Where `child` stands among its parent's children.
std::ptrdiff_t placeAmongSiblings(const SceneObject& child) {
    const auto& siblings = child.parent()->children();
    return std::find(siblings.begin(), siblings.end(), &child) - siblings.begin();
}

}  // namespace

bool comesBeforeInScene(const SceneObject& a, const SceneObject& b) {
    const std::size_t depthA = depthOf(a);
    const std::size_t depthB = depthOf(b);
    // With a at depth 4 and b at 2, x climbs two levels and y none; the test keeps the unsigned
    // difference from wrapping.
    const SceneObject* x = &ancestorOf(a, depthA > depthB ? depthA - depthB : 0);
    const SceneObject* y = &ancestorOf(b, depthB > depthA ? depthB - depthA : 0);
    // One lies below the other: the one above comes first.
    if (x == y) return depthA < depthB;
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    // The climb also stops when both parents are null; placeAmongSiblings reads the parent, so
    // roots must be settled first.
    if (!x->parent()) return x->creationOrder() < y->creationOrder();
    return placeAmongSiblings(*x) < placeAmongSiblings(*y);
}

bool comesBeforeInScene(const Component& a, const Component& b) {
    const SceneObject& objectA = a.object();
    if (&objectA != &b.object()) return comesBeforeInScene(objectA, b.object());
    for (const auto& component : objectA.components()) {
        if (component.get() == &a) return &a != &b;
        if (component.get() == &b) return false;
    }
    return false;
}

}  // namespace engine

#pragma once
// Visits the live objects that are active in the hierarchy, roots in creation order, each followed by its
// children depth first. An inactive object's whole subtree is skipped. A visitor that returns bool stops the
// walk by returning false.

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <type_traits>
#include <vector>

namespace engine {

template <class Visit>
void forEachActiveObject(const World& world, Visit visit) {
    std::vector<SceneObject*> pending;
    const std::vector<SceneObject*> roots = world.roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) pending.push_back(*it);
    while (!pending.empty()) {
        SceneObject* object = pending.back();
        pending.pop_back();
        if (!object->activeInHierarchy() || object->isDestroyPending()) continue;
        if constexpr (std::is_same_v<decltype(visit(*object)), bool>) {
            if (!visit(*object)) return;
        } else {
            visit(*object);
        }
        const auto& children = object->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(*it);
    }
}

}  // namespace engine

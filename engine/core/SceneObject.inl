#pragma once
// Template members of SceneObject. Components are found by type through ComponentLookup, not by casting each.

#include "engine/core/Component.h"
#include "engine/core/ComponentLookup.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

template <class T>
T* SceneObject::addComponent() {
    return static_cast<T*>(attach(std::make_unique<T>(), typeInfoOf<T>()));
}

template <class T>
T* SceneObject::getComponent() const {
    for (const auto& c : components_)
        if (auto* found = componentAs<T>(*c)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> result;
    for (const auto& c : components_)
        if (auto* found = componentAs<T>(*c)) result.push_back(found);
    return result;
}

template <class T, class Visit>
void SceneObject::forEachComponent(Visit&& visit) const {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (auto* found = componentAs<T>(*components_[i])) visit(*found);
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && live_) return nullptr;
    if (auto* own = getComponent<T>()) return own;
    for (const SceneObject* child : children_)
        if (auto* found = child->getComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    if (!includeInactive && !activeInHierarchy_ && live_) return result;
    for (auto* c : getComponents<T>()) result.push_back(c);
    for (const SceneObject* child : children_)
        for (auto* c : child->getComponentsInChildren<T>(includeInactive)) result.push_back(c);
    return result;
}

template <class T>
T* SceneObject::getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (auto* found = o->getComponent<T>()) return found;
    return nullptr;
}

}  // namespace engine

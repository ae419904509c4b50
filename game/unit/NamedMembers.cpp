/*
 * Looks up components by their described names, on one object or down a whole tree.
 */
#include "game/unit/NamedMembers.h"

namespace game {

bool anyComponentHasOperation(const engine::SceneObject& object, std::string_view operation) {
    for (const auto& component : object.components())
        if (component->type().operation(operation)) return true;
    return false;
}

// Searches depth first: the object itself, then each child's whole subtree before the next
// sibling.
engine::Component* findComponentInTree(const engine::SceneObject& object, std::string_view typeName) {
    if (engine::Component* own = object.getComponent(typeName)) return own;
    for (const engine::SceneObject* child : object.children())
        if (engine::Component* found = findComponentInTree(*child, typeName)) return found;
    return nullptr;
}

}  // namespace game

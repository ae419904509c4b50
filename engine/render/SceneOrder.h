#pragma once
// The order in which the scene lists its objects: roots in creation order, each followed by its children depth
// first (the order forEachActiveObject visits them). Lets a list kept in another order (components as they were
// enabled) answer "the first one in the scene" without walking the tree.

namespace engine {

class Component;
class SceneObject;

// Whether `a` comes before `b` in the scene; false for the same object.
bool comesBeforeInScene(const SceneObject& a, const SceneObject& b);
// The same for components: by their objects, and on one object in the order they were added.
bool comesBeforeInScene(const Component& a, const Component& b);

}  // namespace engine

#pragma once
// Copies an object's whole tree ("prototype" pattern): every object with its name, tag, layer, active flag
// and local transform, every component with its described fields. References that point inside the copied
// tree are redirected to the copies; references outside it stay as they are.

#include <memory>
#include <vector>

namespace engine {

class SceneObject;
class World;

class ObjectCopier {
public:
    // The copy, not yet live: its root first, then the rest in depth-first order.
    static std::vector<std::unique_ptr<SceneObject>> copy(const SceneObject& original, World& world);
};

}  // namespace engine

#pragma once
// A pool of ready-made copies of one prototype ("object pool" pattern): spawning an effect, a projectile or an
// enemy takes a copy that already exists instead of building one, so it allocates nothing.
//
// The copies are made when the pool is made and deactivated at once. A copy is in use while it is active; it is
// given back by deactivating it (giveBack, or any setActive(false), such as its own component ending its
// effect). Taking hands out the copies in ring order: the copy taken longest ago that is not in use, and when
// every copy is in use, the copy taken longest ago, which is deactivated and taken afresh (it jumps to its new
// place and its components see a new activation). So a pool of n shows at most n copies at once, and a user
// that never gives copies back gets them strictly in turn.
//
// The copies are ordinary objects of the world and go when their scene goes; the pool does not own them. A copy
// destroyed by other code is replaced by a new copy when its turn comes (that one take allocates).

#include "engine/core/Handle.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <vector>

namespace engine {

class SceneObject;
class World;

// Implemented by a component that must reset itself each time its object is taken from a pool (hit points
// refilled, a timer restarted). Called on the pooled object's own components, after the object is placed and
// activated, so the component has awoken and been enabled.
class Poolable {
public:
    virtual void onTakenFromPool() = 0;

protected:
    ~Poolable() = default;
};

class ObjectPool {
public:
    // Makes `size` copies of `prototype` under `parent` (nullptr: as roots), each deactivated at once.
    ObjectPool(World& world, const SceneObject& prototype, std::size_t size, SceneObject* parent = nullptr);
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ObjectPool(ObjectPool&&) noexcept = default;
    ObjectPool& operator=(ObjectPool&&) noexcept = default;

    // Takes the next copy (see above), places it at the world position and rotation, activates it and calls
    // its Poolable components. nullptr only when the pool is empty (size 0, or its prototype is gone and so are
    // all its copies).
    SceneObject* take(glm::vec3 position, glm::quat rotation);
    // The same, leaving the copy's rotation as it was.
    SceneObject* take(glm::vec3 position);
    // Deactivates a copy of this pool; false (and nothing done) for an object that is not one.
    bool giveBack(SceneObject& copy);

    std::size_t size() const { return ring_.size(); }
    // Copies active now.
    std::size_t inUse() const;
    bool owns(const SceneObject& object) const;

private:
    SceneObject* takeNext();
    SceneObject* refill(std::size_t slot);

    World* world_;
    Handle<const SceneObject> prototype_;
    Handle<SceneObject> parent_;
    bool underParent_;
    // The copies, the one taken longest ago first; a taken copy moves to the back.
    std::vector<Handle<SceneObject>> ring_;
};

}  // namespace engine

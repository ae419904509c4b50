/*
 * Hands out copies from a fixed-size ring of handles whose order records how long ago each was
 * taken. Both take overloads go through takeNext, which picks a slot, has refill replace a
 * destroyed copy and moves the slot to the back; take then places, activates and notifies the
 * copy. An object's own active flag is the only record of use, so giveBack or outside code can
 * free a copy without touching the ring.
 */
#include "engine/core/ObjectPool.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

ObjectPool::ObjectPool(World& world, const SceneObject& prototype, std::size_t size, SceneObject* parent)
    : world_(&world), prototype_(&prototype), parent_(parent), underParent_(parent != nullptr) {
    ring_.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        SceneObject& copy = world.instantiate(prototype, parent);
        copy.setActive(false);
        ring_.emplace_back(&copy);
    }
}

SceneObject* ObjectPool::take(glm::vec3 position, glm::quat rotation) {
    SceneObject* copy = takeNext();
    if (!copy) return nullptr;
    // Placed while still inactive, so activation and the Poolable calls see the new position and
    // rotation.
    copy->transform().setPosition(position);
    copy->transform().setRotation(rotation);
    copy->setActive(true);
    copy->forEachComponent<Poolable>([](Poolable& poolable) { poolable.onTakenFromPool(); });
    return copy;
}

SceneObject* ObjectPool::take(glm::vec3 position) {
    SceneObject* copy = takeNext();
    if (!copy) return nullptr;
    copy->transform().setPosition(position);
    copy->setActive(true);
    copy->forEachComponent<Poolable>([](Poolable& poolable) { poolable.onTakenFromPool(); });
    return copy;
}

// Picks the copy, moves it to the back of the ring and leaves it inactive, ready to be placed.
SceneObject* ObjectPool::takeNext() {
    // inUse counts by the exact opposite of this test; change the two together.
    auto isFree = [](const Handle<SceneObject>& slot) {
        const SceneObject* copy = slot.get();
        return !copy || copy->isDestroyPending() || !copy->activeSelf();
    };
    auto chosen = std::find_if(ring_.begin(), ring_.end(), isFree);
    if (chosen == ring_.end()) chosen = ring_.begin();  // all in use: the one taken longest ago
    // One try per slot at most; an empty ring gets no tries and falls through to nullptr.
    for (std::size_t tried = 0; tried < ring_.size(); ++tried) {
        const auto slot = static_cast<std::size_t>(chosen - ring_.begin());
        SceneObject* copy = ring_[slot].get();
        if (!copy || copy->isDestroyPending()) copy = refill(slot);
        if (copy) {
            // With A, B, C and B chosen the ring becomes A, C, B: the others keep their order.
            std::rotate(chosen, chosen + 1, ring_.end());
            // An active copy is reused: it ends its present activation before it starts the next one.
            copy->setActive(false);
            return copy;
        }
        // Gone for good (no prototype to copy again): try the next slot.
        chosen = chosen + 1 == ring_.end() ? ring_.begin() : chosen + 1;
    }
    return nullptr;
}

SceneObject* ObjectPool::refill(std::size_t slot) {
    const SceneObject* prototype = prototype_.get();
    SceneObject* parent = parent_.get();
    // parent_ reads as null both when no parent was given and when the parent is gone;
    // underParent_ tells the two apart, so a replacement never ends up as a root in place of a
    // child.
    if (!prototype || (underParent_ && !parent)) return nullptr;
    log::warning("a pooled copy of " + prototype->name() + " was destroyed; making a new one");
    SceneObject& copy = world_->instantiate(*prototype, parent);
    copy.setActive(false);
    // Overwrites in place: the ring keeps its size, so the iterator held by takeNext stays valid.
    ring_[slot] = Handle<SceneObject>(&copy);
    return &copy;
}

bool ObjectPool::giveBack(SceneObject& copy) {
    if (!owns(copy)) {
        log::warning("giveBack: " + copy.path() + " is not a copy of this pool");
        return false;
    }
    // The slot keeps its place in the ring; giving back the same copy twice also returns true.
    copy.setActive(false);
    return true;
}

std::size_t ObjectPool::inUse() const {
    return static_cast<std::size_t>(std::count_if(ring_.begin(), ring_.end(), [](const Handle<SceneObject>& slot) {
        const SceneObject* copy = slot.get();
        return copy && !copy->isDestroyPending() && copy->activeSelf();
    }));
}

bool ObjectPool::owns(const SceneObject& object) const {
    return std::any_of(ring_.begin(), ring_.end(),
                       [&](const Handle<SceneObject>& slot) { return slot.get() == &object; });
}

}  // namespace engine

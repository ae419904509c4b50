/*
 * Finds the collider pairs that overlap now and sends trigger enter for those missing from the
 * previous call's list. Active colliders are first placed in window space, then tested pair by
 * pair; the hooks run last, once the new list is in force.
 */
#include "engine/ui/TriggerOverlaps2D.h"

#include "engine/core/World.h"
#include "engine/ui/Collider2D.h"
#include "engine/ui/UiScene.h"

#include <algorithm>

namespace engine {

namespace {

// Order is ignored because a and b follow the order of the scene's elements, which may differ
// between calls.
bool samePair(const std::pair<Handle<Collider2D>, Handle<Collider2D>>& pair, const Collider2D* a, const Collider2D* b) {
    return (pair.first.get() == a && pair.second.get() == b) || (pair.first.get() == b && pair.second.get() == a);
}

}  // namespace

void TriggerOverlaps2D::update(World& world, const UiScene& scene) {
    placedCount_ = 0;
    for (const UiElement& element : scene.elements())
        element.object->forEachComponent<Collider2D>([&](Collider2D& collider) {
            if (!collider.isActiveAndEnabled()) return;
            if (placedCount_ == placed_.size()) placed_.emplace_back();
            // Slots are reused, so after 5 colliders and then 3, slots 3 and 4 hold stale data;
            // loops must stop at placedCount_.
            PlacedCollider& place = placed_[placedCount_++];
            place.collider = &collider;
            collider.windowShape(element.geometry, place.shape);
        });

    entered_.clear();
    for (std::size_t i = 0; i < placedCount_; ++i) {
        for (std::size_t j = i + 1; j < placedCount_; ++j) {
            Collider2D* a = placed_[i].collider;
            Collider2D* b = placed_[j].collider;
            // At least one of the two must be a trigger.
            if (&a->object() == &b->object() || (!a->isTrigger && !b->isTrigger)) continue;
            if (!convexPolygonsOverlap(placed_[i].shape, placed_[j].shape)) continue;
            now_.emplace_back(a, b);
            const bool known = std::any_of(overlapping_.begin(), overlapping_.end(),
                                           [&](const Pair& p) { return samePair(p, a, b); });
            if (!known) entered_.emplace_back(a, b);
        }
    }
    // A pair that has separated drops out here, so it is reported again if it touches later.
    overlapping_.swap(now_);
    now_.clear();

    // Handles, since a trigger hook may destroy or deactivate the other collider's object.
    for (const auto& [a, b] : entered_) {
        const Handle<Collider2D> first(a), second(b);
        if (first && second) world.sendTriggerEnter2D(first->object(), *second);
        if (first && second) world.sendTriggerEnter2D(second->object(), *first);
    }
}

}  // namespace engine

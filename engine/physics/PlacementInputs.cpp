/*
 * Takes a snapshot of the local poses from an object up to its root, and later walks the same
 * parents again to tell whether any of them differs. Recording and matching visit the chain in the
 * same order, so links are compared by index, and the stored depth catches a parent added or
 * removed.
 */
#include "engine/physics/PlacementInputs.h"

#include "engine/core/SameBits.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace engine {

bool PlacementInputs::match(const Collider& collider) const {
    return collider.center == center_ && matchChain(collider.object());
}

bool PlacementInputs::matchChain(const SceneObject& first) const {
    if (!recorded_) return false;
    std::size_t i = 0;
    for (const SceneObject* o = &first; o; o = o->parent(), ++i) {
        if (i == depth_) return false;
        const Link& link = chain_[i];
        const Transform& t = o->transform();
        if (link.object != o || !sameBits(link.position, t.localPosition) ||
            !sameBits(link.rotation, t.localRotation) || !sameBits(link.scale, t.localScale))
            return false;
    }
    // A chain that is now shorter leaves i below depth_ and fails here.
    return i == depth_;
}

void PlacementInputs::record(const Collider& collider) {
    center_ = collider.center;
    scale_ = Collider::worldScaleOf(collider.transform().localToWorldMatrix());
    recordChain(collider.object());
}

void PlacementInputs::recordChain(const SceneObject& first) {
    depth_ = 0;
    for (const SceneObject* o = &first; o; o = o->parent()) {
        if (depth_ == MaxDepth) {
            // Six objects fit; a seventh ends up here, and matchChain then refuses until a later
            // recording succeeds.
            recorded_ = false;
            return;
        }
        const Transform& t = o->transform();
        chain_[depth_++] = {o, t.localPosition, t.localRotation, t.localScale};
    }
    recorded_ = true;
}

}  // namespace engine

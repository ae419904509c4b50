/*
 * Reads the tag back from a Bullet object and decides from two tags whether their objects may
 * touch.
 */
#include "engine/physics/CollisionObjectTag.h"

#include <btBulletCollisionCommon.h>

namespace engine {

const CollisionObjectTag* tagOf(const btCollisionObject* object) {
    return object ? static_cast<const CollisionObjectTag*>(object->getUserPointer()) : nullptr;
}

bool mayTouch(const CollisionObjectTag& a, const CollisionObjectTag& b, const LayerCollisionMatrix& layers) {
    if (!a.hasVolume || !b.hasVolume) return false;
    // A body's compound and the triggers riding on it carry the same body pointer, so they are
    // ruled out whatever their layers say.
    if (a.body && a.body == b.body) return false;
    if (!layers.collides(a.layer, b.layer)) return false;
    if (a.trigger || b.trigger) return a.body || b.body;
    return a.motion == Motion::Dynamic || b.motion == Motion::Dynamic;
}

}  // namespace engine

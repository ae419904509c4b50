#pragma once
// Overlap and ray queries against the Bullet scene (internal to the physics module), filtered collider by
// collider: the collider's object must be on a layer of the mask, and a trigger only counts when triggers are
// included. Compound bodies are looked into child by child.

#include "engine/core/Layers.h"
#include "engine/physics/RaycastHit.h"

#include <btBulletCollisionCommon.h>
#include <vector>

namespace engine {

class BulletScene;
struct ColliderBinding;

// Every collider a volume at `pose` overlaps, each once, in the order the colliders joined, into `found`
// (cleared first; its storage is reused, so a caller that keeps it allocates nothing once it is large enough).
// With firstOnly the query stops at the first collider it meets, which is then not always the earliest joined.
// A sphere or capsule is answered in closed form (RoundVolume.h) without building anything; a box by Bullet.
void overlapQuery(BulletScene& scene, const btCollisionShape& shape, const btTransform& pose, LayerMask mask,
                  QueryTriggers triggers, std::vector<ColliderBinding*>& found, bool firstOnly = false);

// One hit of a ray; `fraction` of the way from its start to its end.
struct RayQueryHit {
    ColliderBinding* collider = nullptr;
    float fraction = 0.0f;
    btVector3 normal{0, 0, 0};
};

// The nearest hit only, or every collider's nearest hit sorted nearest first, into `hits` (cleared first; its
// storage is reused).
void rayQuery(btCollisionWorld& world, const btVector3& from, const btVector3& to, LayerMask mask,
              QueryTriggers triggers, bool nearestOnly, std::vector<RayQueryHit>& hits);

}  // namespace engine

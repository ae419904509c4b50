#pragma once
// What the physics world knows of each Bullet collision object it puts in the scene (internal to the module):
// which body and collider it stands for, and what decides whether it may touch another one. Every Bullet
// object's user pointer is its tag.

#include "engine/physics/LayerCollisionMatrix.h"

class btCollisionObject;

namespace engine {

struct ColliderBinding;
struct RigidbodyBinding;

enum class Motion { Static, Kinematic, Dynamic };

struct CollisionObjectTag {
    RigidbodyBinding* body = nullptr;     // the body it is, or that its trigger rides on
    ColliderBinding* collider = nullptr;  // the collider it is alone; nullptr for a body's compound
    int layer = 0;
    bool trigger = false;
    bool hasVolume = true;                // false for a body without solid colliders
    Motion motion = Motion::Static;
};

const CollisionObjectTag* tagOf(const btCollisionObject* object);

// Whether two objects may touch: their layers collide, they are not parts of one body, and the pair is one
// that reports: a trigger needs a body on one side, two solids need a dynamic body on one side.
bool mayTouch(const CollisionObjectTag& a, const CollisionObjectTag& b, const LayerCollisionMatrix& layers);

}  // namespace engine

#pragma once
// The Bullet side of one Collider (internal to the physics module). A solid collider of a body is a child
// shape of the body's compound; a trigger, or a collider without a body, is a Bullet object of its own that
// the physics world puts where the collider's transform is.

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionObjectTag.h"
#include "engine/physics/PlacementInputs.h"

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <limits>
#include <memory>

namespace engine {

struct ColliderBinding {
    ColliderBinding(Collider& component, std::uint64_t order) : collider(component), id(order) {}
    ColliderBinding(const ColliderBinding&) = delete;
    ColliderBinding& operator=(const ColliderBinding&) = delete;

    // Builds the Bullet shape of `wanted` when it differs from the one built last; true when it did.
    bool buildShape(const ColliderShape& wanted);

    Collider& collider;
    const std::uint64_t id;  // registration order: stable sorting of contacts and query results

    enum class Placement { None, BodyPart, Alone };
    Placement placement = Placement::None;
    RigidbodyBinding* owner = nullptr;  // the body it is part of, or whose trigger it is

    ColliderShape builtShape;
    ColliderShape askedShape;  // exactly as last asked for: the common unchanged case needs no rounding test
    std::unique_ptr<btCollisionShape> shape;   // user pointer: this binding

    // Alone: its own Bullet object, in the world while `inWorld`.
    CollisionObjectTag tag;
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;
    glm::vec3 placedPosition{0.0f};
    glm::quat placedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    PlacementInputs placedFrom;  // what placedPosition and placedRotation were worked out from, when known
    float placedFriction = 0.0f;    // as the Bullet object has them, kept here so that a step need not read it
    float placedBounciness = 0.0f;

    // BodyPart: the pose in the body's compound when last built, relative to the body's object.
    glm::vec3 relativePosition{0.0f};
    glm::quat relativeRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // What the pose was last checked against for a collider on its body's own object (NaN: look again): its
    // centre, the object's local scale, the poses of the object's parents and the scale its volume took.
    glm::vec3 refreshedCenter{std::numeric_limits<float>::quiet_NaN()};
    glm::vec3 refreshedScale{1.0f};
    PlacementInputs refreshedParents;
    glm::vec3 refreshedShapeScale{1.0f};
};

// The sizes Bullet is given for a collider volume: degenerate sizes raised to a small minimum, the rounding
// margin of a box, the straight part of a capsule between its end spheres.
struct BulletSizes {
    btVector3 boxHalfExtents{0, 0, 0};
    float boxMargin = 0.0f;
    float radius = 0.0f;    // sphere, capsule
    float cylinder = 0.0f;  // capsule
};
BulletSizes bulletSizes(const ColliderShape& shape);

// The Bullet shape of a collider volume, with bulletSizes.
std::unique_ptr<btCollisionShape> makeBulletShape(const ColliderShape& shape);
// The volume of a collider volume, for weighting a body's centre of mass.
float volumeOf(const ColliderShape& shape);

}  // namespace engine

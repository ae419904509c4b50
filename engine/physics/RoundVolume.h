#pragma once
// Sphere and capsule query volumes as the points within a radius of a segment (internal to the physics
// module), and the test of such a volume against a collider's Bullet shape. The ground and wall probes that
// run every step ask this; it answers in closed form what Bullet's contact test works out by iteration, and
// builds nothing.

#include <btBulletCollisionCommon.h>

#include <optional>

namespace engine {

struct RoundVolume {
    btVector3 a{0, 0, 0};  // the segment's ends: the same point for a sphere
    btVector3 b{0, 0, 0};
    btScalar radius = 0;
};

// The volume of a Bullet sphere or capsule shape at `pose`; nothing for any other shape.
std::optional<RoundVolume> roundVolumeOf(const btCollisionShape& shape, const btTransform& pose);

// Whether the volume touches or overlaps `shape` at `pose` as Bullet's contact test judges it: a box with its
// edges rounded by its margin, a sphere, a capsule. Nothing for a shape of another kind.
std::optional<bool> touches(const RoundVolume& volume, const btCollisionShape& shape, const btTransform& pose);

}  // namespace engine

#pragma once
// Closest distances of a line segment (internal to the physics module), which sphere and capsule queries are
// answered with: a sphere is a segment of no length, a capsule a segment, each with a radius around it. Both
// give the square of the distance, 0 when they touch or cross.

#include <btBulletCollisionCommon.h>

namespace engine {

// Between segment p0-p1 and segment q0-q1; either may have no length.
btScalar segmentSegmentDistanceSquared(const btVector3& p0, const btVector3& p1, const btVector3& q0,
                                       const btVector3& q1);

// Between segment p0-p1 and the solid box centred at the origin with half extents `half` along the axes.
btScalar segmentBoxDistanceSquared(const btVector3& p0, const btVector3& p1, const btVector3& half);
// The same, with the closest point of the segment: p0 + t (p1 - p0). Where the segment runs inside the box or
// parallel to a face the closest point is not unique, and the first one found is taken.
struct SegmentBoxClosest {
    btScalar t;
    btScalar distanceSquared;
};
SegmentBoxClosest segmentBoxClosest(const btVector3& p0, const btVector3& p1, const btVector3& half);

}  // namespace engine

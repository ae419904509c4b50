#include "engine/physics/RoundVolume.h"

#include "engine/physics/SegmentDistance.h"

namespace engine {
namespace {

// A capsule shape's segment along its up axis, in world space.
RoundVolume capsuleVolume(const btCapsuleShape& capsule, const btTransform& pose) {
    btVector3 end(0, 0, 0);
    end[capsule.getUpAxis()] = capsule.getHalfHeight();
    return {pose * end, pose * -end, capsule.getRadius()};
}

bool within(btScalar distanceSquared, btScalar reach) { return distanceSquared <= reach * reach; }

}  // namespace

std::optional<RoundVolume> roundVolumeOf(const btCollisionShape& shape, const btTransform& pose) {
    switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
        const btVector3& centre = pose.getOrigin();
        return RoundVolume{centre, centre, static_cast<const btSphereShape&>(shape).getRadius()};
    }
    case CAPSULE_SHAPE_PROXYTYPE: return capsuleVolume(static_cast<const btCapsuleShape&>(shape), pose);
    default: return std::nullopt;
    }
}

std::optional<bool> touches(const RoundVolume& volume, const btCollisionShape& shape, const btTransform& pose) {
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        // Bullet's box is its inner box (the half extents less the margin) grown by the margin in every
        // direction, so its edges and corners are rounded.
        const auto& box = static_cast<const btBoxShape&>(shape);
        const btScalar distance2 = segmentBoxDistanceSquared(pose.invXform(volume.a), pose.invXform(volume.b),
                                                             box.getHalfExtentsWithoutMargin());
        return within(distance2, volume.radius + box.getMargin());
    }
    const std::optional<RoundVolume> other = roundVolumeOf(shape, pose);
    if (!other) return std::nullopt;
    return within(segmentSegmentDistanceSquared(volume.a, volume.b, other->a, other->b),
                  volume.radius + other->radius);
}

}  // namespace engine

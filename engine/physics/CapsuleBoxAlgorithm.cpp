/*
 * Finds one contact point per call between a capsule and a box by treating the capsule as a
 * segment with a radius and the box as a smaller inner box with a margin. The segment is moved
 * into the box's frame, the closest points give a normal and a gap, and the result goes back to
 * world space. The create function passes on which body is the box, and the manifold is kept
 * between calls so that contact points accumulate.
 */
#include "engine/physics/CapsuleBoxAlgorithm.h"

#include "engine/physics/SegmentDistance.h"

#include <new>

namespace engine {

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                         const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                         bool boxFirst)
    : btActivatingCollisionAlgorithm(info, body0, body1), boxFirst_(boxFirst) {}

CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
    // The manifold is only borrowed from the dispatcher, and is null if the pair was never
    // processed.
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void CapsuleBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_) manifolds.push_back(manifold_);
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                           btManifoldResult* result) {
    if (!manifold_) manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
    result->setPersistentManifold(manifold_);

    const btCollisionObjectWrapper* capsuleSide = boxFirst_ ? body1 : body0;
    const btCollisionObjectWrapper* boxSide = boxFirst_ ? body0 : body1;
    const auto& capsule = static_cast<const btCapsuleShape&>(*capsuleSide->getCollisionShape());
    const auto& box = static_cast<const btBoxShape&>(*boxSide->getCollisionShape());
    const btTransform& capsulePose = capsuleSide->getWorldTransform();
    const btTransform& boxPose = boxSide->getWorldTransform();

    // In the box's frame: the capsule's segment, and its closest point to the inner box.
    btVector3 end(0, 0, 0);
    end[capsule.getUpAxis()] = capsule.getHalfHeight();
    const btVector3 a = boxPose.invXform(capsulePose * end);
    const btVector3 b = boxPose.invXform(capsulePose * -end);
    const btVector3& inner = box.getHalfExtentsWithoutMargin();
    const SegmentBoxClosest closest = segmentBoxClosest(a, b, inner);
    const btVector3 onSegment = a + (b - a) * closest.t;
    btVector3 onInner = onSegment;
    for (int i = 0; i < 3; ++i) onInner[i] = btClamped(onSegment[i], -inner[i], inner[i]);

    btVector3 normal;  // from the box towards the capsule
    btScalar gap;      // between the segment and the inner box; negative inside it
    // Below this the points practically coincide, and dividing by the gap would give no usable
    // normal.
    if (closest.distanceSquared > SIMD_EPSILON * SIMD_EPSILON) {
        gap = btSqrt(closest.distanceSquared);
        normal = (onSegment - onInner) / gap;
    } else {
        // The segment reaches into the inner box: out through the nearest face.
        int axis = 0;
        btScalar depth = BT_LARGE_FLOAT;
        for (int i = 0; i < 3; ++i) {
            // With inner half extents (1, 2, 3) and a point at (0.8, 0, 0) the distances are 0.2,
            // 2 and 3, so the normal is +x and the gap -0.2.
            const btScalar toFace = inner[i] - btFabs(onSegment[i]);
            if (toFace < depth) {
                depth = toFace;
                axis = i;
            }
        }
        normal = btVector3(0, 0, 0);
        normal[axis] = onSegment[axis] < 0 ? btScalar(-1) : btScalar(1);
        onInner[axis] = normal[axis] * inner[axis];
        gap = -depth;
    }
    // A gap of 0.5 with radius 0.4 and margin 0.04 leaves 0.06; a negative distance means overlap.
    const btScalar distance = gap - capsule.getRadius() - box.getMargin();
    // Too far apart for a new point, but the old ones are still refreshed so that those no longer
    // valid drop out.
    if (distance > manifold_->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold) {
        result->refreshContactPoints();
        return;
    }
    const btVector3 worldNormal = boxPose.getBasis() * normal;
    // This lies on the box's outer surface; when the capsule is the second body, the point is
    // shifted along the normal to the capsule's surface.
    const btVector3 onBox = boxPose * (onInner + normal * box.getMargin());
    // The manifold result takes the normal on the second body and the point on it.
    if (boxFirst_)
        result->addContactPoint(-worldNormal, onBox + worldNormal * distance, distance);
    else
        result->addContactPoint(worldNormal, onBox, distance);
    result->refreshContactPoints();
}

btCollisionAlgorithm* CapsuleBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    // The dispatcher supplies the memory, hence placement new.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
    return new (memory) CapsuleBoxAlgorithm(info, body0, body1, m_swapped);
}

}  // namespace engine

#pragma once
// Bullet's contact between a capsule and a box worked out in closed form (internal to the physics module): every
// fighter and enemy is a capsule standing on the street's boxes, and Bullet's general convex algorithm (GJK)
// for that pair was the largest part of a physics step. The contact is the one GJK converges to: the closest
// points of the capsule's segment and the box's inner box (the box less its margin), each pushed out by its
// radius or margin, one point a step added to the pair's persistent manifold.

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <btBulletCollisionCommon.h>

namespace engine {

class CapsuleBoxAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, bool boxFirst);
    ~CapsuleBoxAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // Registers it for both orders of the pair with the dispatcher's contact algorithms.
    struct CreateFunc final : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    btPersistentManifold* manifold_ = nullptr;
    bool boxFirst_;
};

}  // namespace engine

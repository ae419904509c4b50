#pragma once
// The Bullet dynamics world and everything it runs on (internal to the physics module): collision
// configuration, dispatcher (with the closed-form capsule-box contact), broadphase, solver, and the pair filter
// that applies the layer matrix and the rules of which objects touch.

#include "engine/physics/CapsuleBoxAlgorithm.h"
#include "engine/physics/LayerCollisionMatrix.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

class BulletScene {
public:
    explicit BulletScene(const LayerCollisionMatrix& layers);
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    btDiscreteDynamicsWorld& world() { return world_; }
    btCollisionDispatcher& dispatcher() { return dispatcher_; }
    btDbvtBroadphase& broadphase() { return broadphase_; }
    // The node stack a query walks the broadphase trees with, kept so that walking allocates nothing.
    btAlignedObjectArray<const btDbvtNode*>& queryStack() { return queryStack_; }

private:
    // Bullet's world with a step that re-measures only the moving bodies. Bullet would visit every object to
    // ask whether it is awake; static scenery never is, and the physics world measures whatever else it places
    // (static colliders, triggers riding on bodies) when it places it, so the step's cost follows the bodies.
    struct StepWorld final : btDiscreteDynamicsWorld {
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        void updateAabbs() override;
    };

    // Decides in the broadphase which pairs of objects are handed to the narrowphase at all.
    struct PairFilter final : btOverlapFilterCallback {
        explicit PairFilter(const LayerCollisionMatrix& matrix) : layers(matrix) {}
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
        const LayerCollisionMatrix& layers;
    };

    btDefaultCollisionConfiguration configuration_;
    CapsuleBoxAlgorithm::CreateFunc capsuleBox_;  // before the dispatcher, which points at them
    CapsuleBoxAlgorithm::CreateFunc boxCapsule_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    PairFilter filter_;
    StepWorld world_;
    btAlignedObjectArray<const btDbvtNode*> queryStack_;
};

}  // namespace engine

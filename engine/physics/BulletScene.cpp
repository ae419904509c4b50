#include "engine/physics/BulletScene.h"

#include "engine/physics/CollisionObjectTag.h"

namespace engine {

BulletScene::BulletScene(const LayerCollisionMatrix& layers)
    : dispatcher_(&configuration_),
      filter_(layers),
      world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
    boxCapsule_.m_swapped = true;
    dispatcher_.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &capsuleBox_);
    dispatcher_.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &boxCapsule_);
    world_.getPairCache()->setOverlapFilterCallback(&filter_);
    // Objects that rest are not re-measured every step; the physics world updates a static one it moves.
    world_.setForceUpdateAllAabbs(false);
}

BulletScene::~BulletScene() {
    // The owners of the objects have taken them out; anything left is not ours to delete.
    for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i)
        world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
}

void BulletScene::StepWorld::updateAabbs() {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isActive()) updateSingleAabb(body);
    }
}

bool BulletScene::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const CollisionObjectTag* tagA = tagOf(static_cast<btCollisionObject*>(a->m_clientObject));
    const CollisionObjectTag* tagB = tagOf(static_cast<btCollisionObject*>(b->m_clientObject));
    return tagA && tagB && mayTouch(*tagA, *tagB, layers);
}

}  // namespace engine

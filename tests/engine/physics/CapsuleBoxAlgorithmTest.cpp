// The closed-form capsule-box contact against Bullet's general convex algorithm (GJK) for the same pair, in
// many poses and in both orders: the same contact found, at the same distance, along the same normal.

#include "engine/physics/CapsuleBoxAlgorithm.h"
#include "engine/physics/ColliderBinding.h"
#include "engine/physics/SegmentDistance.h"
#include "support/ColliderShapes.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace engine {
namespace {

// Puts the same capsule and box through two collision dispatchers that share one Bullet
// configuration: one left as Bullet sets it up, the other with CapsuleBoxAlgorithm registered for
// the pair in both orders. contactOf runs one dispatcher's algorithm on a pair of objects and
// reduces its manifold to a Contact, which is what gets compared. The test draws random poses,
// skips those where the two methods may fairly differ, and requires both to agree on whether there
// is a contact before it compares distance and normal.
struct Contact {
    bool found = false;
    btVector3 normalOnB{0, 0, 0};
    btScalar distance = 0;
};

// The first contact the dispatcher's algorithm for the pair puts in a fresh manifold.
Contact contactOf(btCollisionDispatcher& dispatcher, btCollisionObject& a, btCollisionObject& b) {
    const btCollisionObjectWrapper wrapA(nullptr, a.getCollisionShape(), &a, a.getWorldTransform(), -1, -1);
    const btCollisionObjectWrapper wrapB(nullptr, b.getCollisionShape(), &b, b.getWorldTransform(), -1, -1);
    // With no shared manifold passed in, the algorithm makes its own, so no points from an earlier
    // pair can leak into the result. The query type must be the contact-point one, because
    // registerCollisionCreateFunc fills the table for that type.
    btCollisionAlgorithm* algorithm = dispatcher.findAlgorithm(&wrapA, &wrapB, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    btManifoldResult result(&wrapA, &wrapB);
    btDispatcherInfo info;
    algorithm->processCollision(&wrapA, &wrapB, info, &result);
    btManifoldArray manifolds;
    algorithm->getAllContactManifolds(manifolds);
    Contact contact;
    if (manifolds.size() > 0 && manifolds[0]->getNumContacts() > 0) {
        const btManifoldPoint& point = manifolds[0]->getContactPoint(0);
        // The normal and distance are copied out here because the manifold goes away with the
        // algorithm below.
        contact = {true, point.m_normalWorldOnB, point.getDistance()};
    }
    // The dispatcher supplied the memory, so the destructor is called by hand and the block is
    // then handed back. The order matters: the destructor has to run while the memory still
    // belongs to the algorithm.
    algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(algorithm);
    return contact;
}

// Members are built in the order they are declared, so the configuration exists before the
// dispatchers that take its address. closedForm keeps plain pointers to the two create functions,
// which live here beside it; a copied Dispatchers would still point into the first one.
struct Dispatchers {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher bullet{&configuration};
    btCollisionDispatcher closedForm{&configuration};
    CapsuleBoxAlgorithm::CreateFunc capsuleBox;
    CapsuleBoxAlgorithm::CreateFunc boxCapsule;
    Dispatchers() {
        // Tells this create function that the box comes first in its pair, to match the
        // box-capsule slot it is registered in.
        boxCapsule.m_swapped = true;
        closedForm.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &capsuleBox);
        closedForm.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &boxCapsule);
    }
};

using testsupport::boxShape;
using testsupport::capsuleShape;

// Three boxes, two capsules and 500 poses give 3000 placements, each tried in both orders unless
// it is skipped, so at most 6000 comparisons.
TEST(CapsuleBoxAlgorithm, FindsTheContactGjkFinds) {
    Dispatchers dispatchers;
    const std::vector<ColliderShape> boxes{boxShape({50.0f, 0.1f, 6.0f}), boxShape({0.5f, 0.5f, 0.5f}),
                                           boxShape({0.02f, 1.0f, 1.0f})};
    const std::vector<ColliderShape> capsules{capsuleShape(0.3f, 1.8f, 1), capsuleShape(0.25f, 1.0f, 0)};
    // The fixed seed repeats the same poses on every run, so a pose number in a failure message
    // can be found again.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> spread(-0.8f, 0.8f);
    std::uniform_real_distribution<float> angle(-3.1f, 3.1f);
    const auto randomPose = [&] {
        const btQuaternion rotation(btVector3(spread(random), spread(random), spread(random) + 0.01f).normalized(),
                                    angle(random));
        return btTransform(rotation, btVector3(spread(random), spread(random), spread(random)));
    };
    int touching = 0;
    int compared = 0;
    for (const ColliderShape& boxSpec : boxes) {
        const auto boxBullet = makeBulletShape(boxSpec);
        const auto& boxed = static_cast<const btBoxShape&>(*boxBullet);
        for (const ColliderShape& capsuleSpec : capsules) {
            const auto capsuleBullet = makeBulletShape(capsuleSpec);
            const auto& capsuled = static_cast<const btCapsuleShape&>(*capsuleBullet);
            for (int i = 0; i < 500; ++i) {
                btCollisionObject boxObject;
                boxObject.setCollisionShape(boxBullet.get());
                boxObject.setWorldTransform(randomPose());
                btCollisionObject capsuleObject;
                capsuleObject.setCollisionShape(capsuleBullet.get());
                capsuleObject.setWorldTransform(randomPose());
                // Away from where the answers may differ: surfaces sunk more than 5 cm into each other (where Bullet
                // switches to EPA, which only approximates the rounded shapes, while the closed form stays exact)
                // and the edge of the contact distance (GJK's tolerance).
                btVector3 end(0, 0, 0);
                // The capsule is treated as a segment from end to -end along its own axis,
                // thickened by its radius.
                end[capsuled.getUpAxis()] = capsuled.getHalfHeight();
                const btTransform& boxPose = boxObject.getWorldTransform();
                const btTransform& capsulePose = capsuleObject.getWorldTransform();
                // Both ends are brought into the box's frame, where the box is axis-aligned and
                // centred, and measured against the box without its margin.
                const btScalar gap = btSqrt(segmentBoxDistanceSquared(boxPose.invXform(capsulePose * end),
                                                                      boxPose.invXform(capsulePose * -end),
                                                                      boxed.getHalfExtentsWithoutMargin()));
                // Radius and margin are taken off to get from core shapes to surfaces: a gap of
                // 0.35 with a radius of 0.3 and a margin of 0.04 leaves 0.01.
                const btScalar distance = gap - capsuled.getRadius() - boxed.getMargin();
                // A distance of 0.0195 is skipped and 0.018 is kept. Poses well beyond 0.021 stay
                // in as well, so the two must also agree that there is no contact.
                if (distance < -0.05f || std::abs(distance - 0.02f) < 1e-3f) continue;
                for (const bool capsuleFirst : {true, false}) {
                    btCollisionObject& a = capsuleFirst ? capsuleObject : boxObject;
                    btCollisionObject& b = capsuleFirst ? boxObject : capsuleObject;
                    const Contact expected = contactOf(dispatchers.bullet, a, b);
                    const Contact actual = contactOf(dispatchers.closedForm, a, b);
                    ASSERT_EQ(actual.found, expected.found) << "pose " << i;
                    ++compared;
                    // Agreeing on no contact counts as a comparison, but leaves no distance or
                    // normal to check.
                    if (!expected.found) continue;
                    ++touching;
                    EXPECT_NEAR(actual.distance, expected.distance, 1e-3f) << "pose " << i;
                    // For unit normals this allows an angle of about 2.5 degrees, and it fails if
                    // one normal points the opposite way.
                    EXPECT_GT(actual.normalOnB.dot(expected.normalOnB), 0.999f) << "pose " << i;
                }
            }
        }
    }
    // Without this the test could pass on poses that hardly ever touch. If all 6000 comparisons
    // were made, more than 600 would have to be contacts.
    EXPECT_GT(touching, compared / 10) << "the poses must give contacts often enough to compare them";
}

}  // namespace
}  // namespace engine

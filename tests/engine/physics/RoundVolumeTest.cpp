// The closed-form sphere and capsule tests the probes use: the segment distances they rest on, and their
// agreement with Bullet's own contact test for every kind of collider shape, in many poses.

#include "engine/physics/ColliderBinding.h"
#include "engine/physics/QueryShape.h"
#include "engine/physics/RoundVolume.h"
#include "engine/physics/SegmentDistance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "support/CaseName.h"
#include "support/ColliderShapes.h"

namespace engine {
namespace {

struct DistanceCase {
    std::string name;
    btVector3 p0, p1;
    float expectedSquared;
};

class SegmentToBox : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(SegmentToBox, MeasuresTheClosestPoint) {
    const DistanceCase& c = GetParam();
    EXPECT_NEAR(segmentBoxDistanceSquared(c.p0, c.p1, btVector3(1, 2, 3)), c.expectedSquared, 1e-5f);
    EXPECT_NEAR(segmentBoxDistanceSquared(c.p1, c.p0, btVector3(1, 2, 3)), c.expectedSquared, 1e-5f)
        << "either way along";
}

// The box reaches 1, 2 and 3 from the origin along x, y and z.
INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentToBox,
    ::testing::Values(DistanceCase{"PointInside", {0.5f, 0, 0}, {0.5f, 0, 0}, 0.0f},
                      DistanceCase{"PointOffAFace", {3, 0, 0}, {3, 0, 0}, 4.0f},
                      DistanceCase{"PointOffAnEdge", {2, 3, 0}, {2, 3, 0}, 2.0f},
                      DistanceCase{"PointOffACorner", {2, 3, 4}, {2, 3, 4}, 3.0f},
                      DistanceCase{"ThroughTheBox", {-5, 0, 0}, {5, 0, 0}, 0.0f},
                      DistanceCase{"AlongAFace", {2, -5, 0}, {2, 5, 0}, 1.0f},
                      DistanceCase{"PastAnEdgeDiagonally", {3, 0, 0}, {0, 4, 0}, 0.16f},
                      DistanceCase{"EndingShortOfAFace", {5, 0, 0}, {3, 0, 0}, 4.0f},
                      DistanceCase{"AcrossACornerSkew", {2, 3, 5}, {2, 5, 3}, 5.5f}),
    testsupport::CaseName{});

TEST(SegmentToSegment, MeasuresTheClosestPoints) {
    struct Case {
        btVector3 p0, p1, q0, q1;
        float expectedSquared;
    };
    const std::vector<Case> cases{
        {{0, 0, 0}, {0, 0, 0}, {3, 4, 0}, {3, 4, 0}, 25.0f},      // two points
        {{0, 0, 0}, {0, 0, 0}, {-1, 2, 0}, {1, 2, 0}, 4.0f},      // a point and a segment
        {{-1, 0, 0}, {1, 0, 0}, {0, -1, 2}, {0, 1, 2}, 4.0f},     // crossing at a distance
        {{-1, 0, 0}, {1, 0, 0}, {-1, 3, 0}, {1, 3, 0}, 9.0f},     // parallel
        {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {4, 0, 0}, 4.0f},       // in line, end to end
        {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, 0.0f},     // crossing
        {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {2, 5, 0}, 2.0f},       // end to end, skew
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(segmentSegmentDistanceSquared(c.p0, c.p1, c.q0, c.q1), c.expectedSquared, 1e-5f);
        EXPECT_NEAR(segmentSegmentDistanceSquared(c.q1, c.q0, c.p0, c.p1), c.expectedSquared, 1e-5f);
    }
}

// --- against Bullet ---

// Whether Bullet's contact test finds the pair touching, as the queries read it: a point at distance 0 or less.
struct TouchCallback final : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() <= 0) touching = true;
        return 0;
    }
    bool touching = false;
};

struct BulletPair {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};

    bool touching(const btCollisionShape& query, const btTransform& queryPose, const btCollisionShape& shape,
                  const btTransform& pose) {
        btCollisionObject a;
        a.setCollisionShape(const_cast<btCollisionShape*>(&query));
        a.setWorldTransform(queryPose);
        btCollisionObject b;
        b.setCollisionShape(const_cast<btCollisionShape*>(&shape));
        b.setWorldTransform(pose);
        TouchCallback callback;
        world.contactPairTest(&a, &b, callback);
        return callback.touching;
    }
};

using testsupport::boxShape;
using testsupport::capsuleShape;
using testsupport::sphereShape;

// How far the volume's surface is from the shape's (negative inside), worked out apart from the code tested.
float separation(const RoundVolume& volume, const btCollisionShape& shape, const btTransform& pose) {
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const auto& box = static_cast<const btBoxShape&>(shape);
        return std::sqrt(segmentBoxDistanceSquared(pose.invXform(volume.a), pose.invXform(volume.b),
                                                   box.getHalfExtentsWithoutMargin())) -
               volume.radius - box.getMargin();
    }
    const RoundVolume other = *roundVolumeOf(shape, pose);
    return std::sqrt(segmentSegmentDistanceSquared(volume.a, volume.b, other.a, other.b)) - volume.radius -
           other.radius;
}

TEST(RoundVolume, AgreesWithBulletsContactTest) {
    const std::vector<ColliderShape> colliders{
        boxShape({1.0f, 0.1f, 6.0f}),   // a road
        boxShape({0.5f, 0.5f, 0.5f}),   // a crate
        boxShape({0.01f, 2.0f, 1.0f}),  // a thin board: its margin shrinks
        sphereShape(0.4f),
        capsuleShape(0.3f, 1.8f, 0),
        capsuleShape(0.3f, 1.8f, 1),
        capsuleShape(0.25f, 0.5f, 2),
    };
    const std::vector<ColliderShape> queries{sphereShape(0.3f), capsuleShape(0.225f, 2.0f, 1),
                                             capsuleShape(0.5f, 1.0f, 1)};
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-1.5f, 1.5f);
    std::uniform_real_distribution<float> angle(-3.1f, 3.1f);
    const auto randomPose = [&] {
        btQuaternion rotation(btVector3(spread(random), spread(random), spread(random) + 0.01f).normalized(),
                              angle(random));
        return btTransform(rotation, btVector3(spread(random), spread(random), spread(random)));
    };
    BulletPair bullet;
    int compared = 0;
    int touching = 0;
    for (const ColliderShape& collider : colliders) {
        const std::unique_ptr<btCollisionShape> shape = makeBulletShape(collider);
        for (const ColliderShape& queryShape : queries) {
            const QueryShape query(queryShape);
            for (int i = 0; i < 400; ++i) {
                const btTransform queryPose = randomPose();
                const btTransform pose = randomPose();
                const RoundVolume volume = *roundVolumeOf(query.shape(), queryPose);
                // Bullet's iterations stop within a small tolerance: poses right at the surface may go either way.
                if (std::abs(separation(volume, *shape, pose)) < 1e-3f) continue;
                const bool expected = bullet.touching(query.shape(), queryPose, *shape, pose);
                EXPECT_EQ(touches(volume, *shape, pose), expected)
                    << "collider shape " << shape->getName() << ", query " << query.shape().getName() << ", pose "
                    << i;
                ++compared;
                touching += expected ? 1 : 0;
            }
        }
    }
    // The poses must cover both answers for the comparison to mean anything.
    EXPECT_GT(touching, compared / 10);
    EXPECT_LT(touching, compared - compared / 10);
}

TEST(RoundVolume, LeavesOtherShapesToBullet) {
    btCylinderShape cylinder(btVector3(1, 1, 1));
    const RoundVolume volume{btVector3(0, 0, 0), btVector3(0, 0, 0), 1};
    EXPECT_FALSE(touches(volume, cylinder, btTransform::getIdentity()).has_value());
    EXPECT_FALSE(roundVolumeOf(cylinder, btTransform::getIdentity()).has_value());
}

}  // namespace
}  // namespace engine

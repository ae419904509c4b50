// Frozen axes and kinematic bodies: what holds a fighter upright and what a moving platform does.

#include "tests/engine/physics/PhysicsTestSupport.h"

#include <glm/gtc/quaternion.hpp>

namespace engine::testing {
namespace {

// Steps a small world and checks how bodies answer to their constraints. The Freezing cases load a
// standing fighter with torque and then a heavy hit, once with rotation about y free and once with
// it frozen, while a separate test freezes a position axis. KinematicPush drives a kinematic box
// into a crate, with Slider moving it either through its transform or through its body.
struct FreezeCase {
    std::string name;
    bool freezeY;  // x and z are always frozen, as on a fighter
};

// GoogleTest finds this by argument type and uses it to print the case; otherwise it would fall
// back to dumping the struct's bytes.
void PrintTo(const FreezeCase& c, std::ostream* out) { *out << c.name; }

class Freezing : public PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(Freezing, FrozenRotationHoldsUnderTorqueAndAnOffCentreHit) {
    floor();
    Rigidbody& standing = fighter("Fighter", {0.0f, 0.0f, 0.0f});
    // fighter() has already frozen x and z, so y is the one axis that differs between the cases.
    standing.freezeRotationY = GetParam().freezeY;
    standing.getComponent<CapsuleCollider>()->friction = 0.0f;
    steps(5);
    for (int i = 0; i < 10; ++i) {
        standing.addTorque({40.0f, 40.0f, 40.0f});
        steps(1);
    }
    // A heavy ball flies into the fighter's head from the side.
    SceneObject& ballObject = spawn("Ball", {-3.0f, 1.8f, 0.3f});
    // At z = 0.3 the ball passes within the two radii, 0.3 + 0.4 = 0.7, so it strikes off centre.
    // Its height of 1.8 is well above the capsule's middle at 1.0, which would tip a body that was
    // free to tilt.
    add<SphereCollider>(ballObject).radius = 0.3f;
    Rigidbody& ball = add<Rigidbody>(ballObject);
    ball.mass = 5.0f;
    // Without gravity the ball keeps its height on the way to the head.
    ball.useGravity = false;
    ball.setVelocity({12.0f, 0.0f, 0.0f});
    steps(40);

    // This has to hold first: if the ball had missed, staying upright would prove nothing about
    // the hit.
    ASSERT_GT(standing.position().x, 0.1f) << "the ball has hit and pushed the fighter";
    const glm::vec3 up = standing.transform().up();
    // up.y is the cosine of the tilt, so this tolerance allows only about a quarter of a degree.
    EXPECT_NEAR(up.y, 1.0f, 1e-5f) << up.x << " " << up.z;
    // The absolute value is needed because a quaternion and its negative stand for the same
    // rotation.
    if (GetParam().freezeY)
        EXPECT_NEAR(std::abs(glm::dot(standing.rotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-6f);
    else
        EXPECT_GT(std::abs(standing.transform().forward().x), 0.01f) << "the free axis turned";
}

INSTANTIATE_TEST_SUITE_P(Axes, Freezing,
                         ::testing::Values(FreezeCase{"UprightButFreeToTurn", false}, FreezeCase{"AllAxes", true}),
                         CaseName{});

TEST_F(PhysicsTest, FrozenPositionAxisDoesNotMove) {
    Rigidbody& body = boxBody("Rail", {0.0f, 5.0f, 0.0f});
    body.freezePositionY = true;
    body.setVelocity({1.0f, 3.0f, 0.0f});
    steps(50);
    // Neither gravity nor the upward velocity of 3 may shift y, while x still covers one unit in
    // 50 steps.
    EXPECT_FLOAT_EQ(body.position().y, 5.0f);
    EXPECT_NEAR(body.position().x, 1.0f, 1e-3f);
}

// Slides its object along x by a fixed amount at every physics step, by transform or by movePosition.
class Slider : public Component {
public:
    static constexpr std::string_view typeName = "Slider";
    static void describe(TypeBuilder<Slider>&) {}
    float perStep = 0.0f;
    bool throughBody = false;

protected:
    void fixedUpdate() override {
        // The object must carry a Rigidbody in both modes, as the pointer is dereferenced before
        // the mode is looked at.
        Rigidbody& body = *getComponent<Rigidbody>();
        if (throughBody)
            body.movePosition(body.position() + glm::vec3(perStep, 0.0f, 0.0f));
        else
            transform().localPosition.x += perStep;
    }
};

struct PushWay {
    std::string name;
    bool throughBody;
};

void PrintTo(const PushWay& c, std::ostream* out) { *out << c.name; }

class KinematicPush : public PhysicsTest, public ::testing::WithParamInterface<PushWay> {};

TEST_P(KinematicPush, KinematicBodyMovedByCodePushesADynamicOne) {
    floor();
    Rigidbody& pusher = boxBody("Pusher", {-2.0f, 0.5f, 0.0f});
    pusher.isKinematic = true;
    auto& slider = add<Slider>(pusher.object());
    slider.perStep = 0.04f;
    slider.throughBody = GetParam().throughBody;
    Rigidbody& crate = boxBody("Crate", {0.0f, 0.5f, 0.0f});
    steps(75);  // three units
    // From -2, 75 steps of 0.04 end at 1.
    EXPECT_NEAR(pusher.position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(pusher.position().y, 0.5f, 1e-5f) << "gravity does not pull a kinematic body";
    // Two unit boxes side by side have centres 1 apart; 0.95 leaves room for a slight overlap.
    EXPECT_GT(crate.position().x - pusher.position().x, 0.95f) << "the crate was pushed ahead, not passed through";
}

INSTANTIATE_TEST_SUITE_P(Ways, KinematicPush,
                         ::testing::Values(PushWay{"ByTransform", false}, PushWay{"ByMovePosition", true}), CaseName{});

}  // namespace
}  // namespace engine::testing

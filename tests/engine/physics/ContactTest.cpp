// Collision and trigger enter callbacks: who receives them, how often, and what they carry.

#include "tests/engine/physics/PhysicsTestSupport.h"

#include <algorithm>

namespace engine::testing {
namespace {

using Names = std::vector<std::string>;

// Drops, slides and teleports bodies into one another and reads what ContactLog components wrote
// down. Most tests follow one pattern: build the scene, attach logs, run enough fixed steps for
// the touch to happen, then compare the logged names, where a repeated name means a second enter.
// Others change layers, trigger flags or enabled state while bodies are in touch, or destroy and
// disable things from inside a callback, and then check the body and collider counts. The last two
// build their own World to vary whether the physics world or the components come first.
TEST_F(PhysicsTest, BothObjectsReceiveOneCollisionEnterPerTouch) {
    auto& floorLog = add<ContactLog>(floor());
    Rigidbody& crate = boxBody("Crate", {0.0f, 2.0f, 0.0f});
    auto& crateLog = add<ContactLog>(crate.object());
    steps(100);  // falls, lands, rests
    EXPECT_EQ(crateLog.collisions, Names{"Floor"});
    EXPECT_EQ(floorLog.collisions, Names{"Crate"});
    EXPECT_TRUE(crateLog.triggers.empty());

    const Collision& seenByCrate = crateLog.lastCollision;
    // The collision names the other side's body, and the floor has none.
    EXPECT_EQ(seenByCrate.rigidbody, nullptr);
    EXPECT_EQ(seenByCrate.thisCollider, crate.getComponent<Collider>());
    ASSERT_FALSE(seenByCrate.contacts.empty());
    EXPECT_NEAR(seenByCrate.normal().y, 1.0f, 1e-3f) << "from the floor towards the crate";
    // Relative velocity is the receiver's own minus the other's, so the falling crate sees a
    // negative y and the floor, further down, a positive one.
    EXPECT_LT(seenByCrate.relativeVelocity.y, -4.0f) << "it fell 1.5 units onto the floor";
    EXPECT_NEAR(seenByCrate.contacts.front().point.y, 0.0f, 0.05f);
    const Collision& seenByFloor = floorLog.lastCollision;
    EXPECT_EQ(seenByFloor.rigidbody, &crate);
    EXPECT_NEAR(seenByFloor.normal().y, -1.0f, 1e-3f);
    EXPECT_GT(seenByFloor.relativeVelocity.y, 4.0f);

    // The crate's underside is now at 1.0, clear of the floor, so the old touch ends and the
    // landing counts as a new enter.
    crate.transform().localPosition.y = 1.5f;  // lifted off, it falls back
    steps(100);
    EXPECT_EQ(crateLog.collisions, (Names{"Floor", "Floor"}));
    EXPECT_EQ(floorLog.collisions, (Names{"Crate", "Crate"}));
}

// The facing sides start 3 units apart and close at 6 units per second, so they meet after about
// half a second, halfway through the run.
TEST_F(PhysicsTest, TwoMovingBodiesBothHearOfTheirCollision) {
    Rigidbody& left = boxBody("Left", {-2.0f, 5.0f, 0.0f});
    Rigidbody& right = boxBody("Right", {2.0f, 5.0f, 0.0f});
    for (Rigidbody* body : {&left, &right}) body->useGravity = false;
    left.setVelocity({3.0f, 0.0f, 0.0f});
    right.setVelocity({-3.0f, 0.0f, 0.0f});
    auto& leftLog = add<ContactLog>(left.object());
    auto& rightLog = add<ContactLog>(right.object());
    steps(50);
    EXPECT_EQ(leftLog.collisions, Names{"Right"});
    EXPECT_EQ(rightLog.collisions, Names{"Left"});
    // Left's 3 minus Right's -3 gives 6. The normal points from the other body towards the
    // receiver, hence -1 for the one on the left.
    EXPECT_NEAR(leftLog.lastCollision.relativeVelocity.x, 6.0f, 1e-3f);
    EXPECT_NEAR(leftLog.lastCollision.normal().x, -1.0f, 1e-3f);
    EXPECT_EQ(leftLog.lastCollision.rigidbody, &right);
}

TEST_F(PhysicsTest, TriggerReportsOneEnterWhileABodyStaysAndAnotherAfterItReenters) {
    SceneObject& zone = spawn("Zone", {5.0f, 1.0f, 0.0f});
    box(zone, glm::vec3(2.0f)).isTrigger = true;
    auto& zoneLog = add<ContactLog>(zone);
    Rigidbody& walker = fighter("Walker", {0.0f, 0.0f, 0.0f});
    // There is no floor in this scene, so the walker would drop out of the zone's height with
    // gravity on.
    walker.useGravity = false;
    auto& walkerLog = add<ContactLog>(walker.object());
    auto& mover = add<SteadyMover>(walker.object());

    mover.velocity = {2.5f, 0.0f, 0.0f};
    steps(100);  // two seconds: walks into the zone's middle
    mover.velocity = glm::vec3(0.0f);
    steps(100);  // stays inside
    ASSERT_NEAR(walker.position().x, 5.0f, 0.01f) << "a trigger does not stop what passes into it";
    EXPECT_EQ(zoneLog.triggers, Names{"Walker"});
    EXPECT_EQ(walkerLog.triggers, Names{"Zone"});
    EXPECT_TRUE(zoneLog.collisions.empty());

    // The zone spans x from 4 to 6 and the walker's radius is 0.4, so x = 0 is clear of it. The
    // mover's velocity is zero by now, so the walker stays where it is put.
    walker.transform().localPosition.x = 0.0f;  // out
    steps(5);
    walker.transform().localPosition.x = 5.0f;  // back in
    steps(5);
    EXPECT_EQ(zoneLog.triggers, (Names{"Walker", "Walker"}));
    EXPECT_EQ(walkerLog.triggers, (Names{"Zone", "Zone"}));
}

// The trigger is a child without a body of its own, so it has to travel with the walker's body,
// and its enters have to reach the walker's log.
TEST_F(PhysicsTest, TriggerRidingOnAWalkingBodyMeetsScenery) {
    SceneObject& post = spawn("Post", {4.0f, 1.0f, 0.0f});
    box(post);
    Rigidbody& walker = fighter("Walker", {0.0f, 0.0f, 0.0f});
    walker.useGravity = false;
    SceneObject& reach = spawn("Reach", {0.8f, 1.0f, 1.0f}, 0, &walker.object());  // ahead of it, to its side
    // Reach covers z from 0.75 to 1.25 while the post ends at z = 0.5, so it would pass by without
    // touching.
    box(reach, glm::vec3(0.5f)).isTrigger = true;
    auto& walkerLog = add<ContactLog>(walker.object());
    add<SteadyMover>(walker.object()).velocity = {2.0f, 0.0f, 0.0f};
    steps(50);  // one second: two units along, the post still ahead
    const auto reachFound = [&](glm::vec3 at) {
        // Reach is itself a trigger, so the query finds it only with triggers included.
        const auto found = physics_.overlapSphere(at, 0.1f, LayerMask::all(), QueryTriggers::Include);
        return std::count(found.begin(), found.end(), reach.getComponent<BoxCollider>()) == 1;
    };
    EXPECT_TRUE(reachFound({2.8f, 1.0f, 1.0f})) << "the trigger is where the body carried it";
    EXPECT_FALSE(reachFound({0.8f, 1.0f, 1.0f}));
    EXPECT_TRUE(walkerLog.triggers.empty());
    // Reach now leads the walker by 0.8 and extends 0.25 further, so it meets the post's face at x
    // = 3.5 when the walker is at about 2.45. The walker's own capsule arrives later, and that
    // touch would be logged under collisions, not triggers.
    reach.transform().localPosition.z = 0.0f;  // swung round in front
    steps(50);
    EXPECT_EQ(walkerLog.triggers, Names{"Post"});
}

// The wall lies partly inside the zone from the start, but neither object has a body, and such a
// pair gives no enter.
TEST_F(PhysicsTest, StaticTriggerAndStaticColliderDoNotReport) {
    auto& zoneLog = add<ContactLog>(spawn("Zone", {0.0f, 0.0f, 0.0f}));
    box(zoneLog.object(), glm::vec3(2.0f)).isTrigger = true;
    box(spawn("Wall", {0.5f, 0.0f, 0.0f}));
    steps(10);
    EXPECT_TRUE(zoneLog.triggers.empty());
}

TEST_F(PhysicsTest, LayersSetNotToCollidePassThroughEachOther) {
    constexpr int Ground = 11, Ghost = 8, Solid = 9;
    ASSERT_TRUE(physics_.setLayerCollision(Ghost, Ground, false));
    // Asked with the layers the other way round from the call above: a pair's setting holds in
    // both orders.
    EXPECT_FALSE(physics_.layersCollide(Ground, Ghost));
    EXPECT_TRUE(physics_.layersCollide(Solid, Ground));
    auto& floorLog = add<ContactLog>(floor(Ground));
    Rigidbody& ghost = boxBody("Ghost", {-2.0f, 1.0f, 0.0f}, Ghost);
    Rigidbody& solid = boxBody("Solid", {2.0f, 1.0f, 0.0f}, Solid);
    steps(75);
    EXPECT_LT(ghost.position().y, -3.0f);
    EXPECT_NEAR(solid.position().y, 0.5f, 0.02f);
    EXPECT_EQ(floorLog.collisions, Names{"Solid"});

    ASSERT_TRUE(physics_.setLayerCollision(Solid, Ground, false));  // changed while in touch: it drops through now
    steps(50);
    EXPECT_LT(solid.position().y, -1.0f);
    // Created only now, so it collects just what the refused call below logs.
    ErrorLog log;
    EXPECT_FALSE(physics_.setLayerCollision(Solid, 32, true));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines.front().find("32"), std::string::npos) << log.lines.front();
}

TEST_F(PhysicsTest, ObjectPutOnAnotherLayerAtRunTimeFollowsTheMatrixForThatLayer) {
    constexpr int Ground = 11, Debris = 10;
    ASSERT_TRUE(physics_.setLayerCollision(Debris, Ground, false));
    floor(Ground);
    // The crate starts on layer 0, which still collides with the ground; it has to be resting
    // there before the switch, or the fall would prove nothing.
    Rigidbody& crate = boxBody("Crate", {0.0f, 0.5f, 0.0f});
    steps(25);
    ASSERT_NEAR(crate.position().y, 0.5f, 0.02f);
    crate.object().setLayer(Debris);
    steps(25);
    EXPECT_LT(crate.position().y, 0.0f);
}

// The ledge's top is at 1.0 + 0.1 = 1.1, so a unit crate rests with its centre at 1.6. The pair is
// already touching when the flag changes, yet it must still give one trigger enter after its one
// collision enter.
TEST_F(PhysicsTest, ColliderTurnedIntoATriggerLetsWhatRestsOnItThrough) {
    SceneObject& ledge = spawn("Ledge", {0.0f, 1.0f, 0.0f});
    auto& ledgeCollider = box(ledge, {2.0f, 0.2f, 2.0f});
    auto& ledgeLog = add<ContactLog>(ledge);
    Rigidbody& crate = boxBody("Crate", {0.0f, 1.6f, 0.0f});
    steps(25);
    ASSERT_NEAR(crate.position().y, 1.6f, 0.02f);
    ledgeCollider.isTrigger = true;
    steps(25);
    EXPECT_LT(crate.position().y, 1.0f);
    EXPECT_EQ(ledgeLog.collisions, Names{"Crate"});
    EXPECT_EQ(ledgeLog.triggers, Names{"Crate"});
}

TEST_F(PhysicsTest, ObjectDestroyedInACallbackLeavesNoBodyBehind) {
    auto& floorLog = add<ContactLog>(floor());
    boxBody("Crate", {0.0f, 1.0f, 0.0f});
    floorLog.onContact = [&] {
        // ContactLog stores lastCollision before it runs onContact, so the landed object can be
        // read here. The name check matters later, as this callback is still in place when the
        // second box lands, and that one must survive.
        if (SceneObject* landed = floorLog.lastCollision.object; landed->name() == "Crate") world_.destroy(*landed);
    };
    steps(50);
    EXPECT_EQ(floorLog.collisions, Names{"Crate"});
    // The floor is a collider without a body, so no bodies and one collider remain.
    EXPECT_EQ(physics_.bodyCount(), 0u);
    EXPECT_EQ(physics_.colliderCount(), 1u);
    EXPECT_TRUE(physics_.overlapBox({0.0f, 0.5f, 0.0f}, glm::vec3(0.4f), glm::quat(1, 0, 0, 0)).empty());
    // A further landing shows that contacts are still reported after an object was destroyed in
    // the middle of a callback.
    boxBody("Another", {3.0f, 1.0f, 0.0f});
    steps(50);
    EXPECT_EQ(floorLog.collisions, (Names{"Crate", "Another"}));
}

TEST_F(PhysicsTest, ColliderSwitchedOffByTheOtherSidesCallbackGetsNoCallbackItself) {
    // A fighter walks over a coin; the fighter's callback, which comes first, switches the coin's collider off.
    Rigidbody& walker = fighter("Walker", {0.0f, 0.0f, 0.0f});
    walker.useGravity = false;
    auto& walkerLog = add<ContactLog>(walker.object());
    SceneObject& coin = spawn("Coin", {1.0f, 1.0f, 0.0f});
    auto& coinCollider = add<SphereCollider>(coin);
    coinCollider.isTrigger = true;
    auto& coinLog = add<ContactLog>(coin);
    walkerLog.onContact = [&] { coinCollider.setEnabled(false); };
    add<SteadyMover>(walker.object()).velocity = {2.0f, 0.0f, 0.0f};
    steps(50);
    EXPECT_EQ(walkerLog.triggers, Names{"Coin"});
    // The coin's own callback for the same touch was still to come when its collider was switched
    // off, and it is dropped.
    EXPECT_TRUE(coinLog.triggers.empty());
    // What is left is the walker's capsule.
    EXPECT_EQ(physics_.colliderCount(), 1u);
}

// The holder has the body but no collider, and the foot has the collider but no body. One landing
// is logged once on each.
TEST_F(PhysicsTest, CallbacksOfAChildColliderReachItsBodysObjectToo) {
    floor();
    SceneObject& holder = spawn("Holder", {0.0f, 2.0f, 0.0f});
    add<Rigidbody>(holder);
    auto& holderLog = add<ContactLog>(holder);
    SceneObject& foot = spawn("Foot", {0.0f, 0.0f, 0.0f}, 0, &holder);
    box(foot);
    auto& footLog = add<ContactLog>(foot);
    steps(75);
    EXPECT_EQ(holderLog.collisions, Names{"Floor"});
    EXPECT_EQ(footLog.collisions, Names{"Floor"});
}

TEST(PhysicsWorldLifetime, ComponentsOutliveTheirPhysicsWorldSafely) {
    World world;
    SceneObject* crate = nullptr;
    {
        // The inner block ends the physics world's life while the world and the crate live on.
        PhysicsWorld physics(world);
        EXPECT_EQ(PhysicsWorld::of(world), &physics);
        crate = &world.createObject("Crate");
        crate->addComponent<BoxCollider>();
        crate->addComponent<Rigidbody>();
        world.frame(Time::FixedStep);
        EXPECT_LT(crate->transform().position().y, 0.0f);
    }
    EXPECT_EQ(PhysicsWorld::of(world), nullptr);
    const glm::vec3 left = crate->transform().position();
    world.frame(Time::FixedStep);  // no physics any more: nothing moves, nothing reaches freed memory
    EXPECT_EQ(crate->transform().position(), left);
    // The collider and body are now torn down with no physics world left to leave.
    world.destroy(*crate);
    world.frame(Time::FixedStep);
}

// The body is counted straight after construction, before any frame, so the constructor itself
// picks up components that already exist.
TEST(PhysicsWorldLifetime, TakesInWhatWasEnabledBeforeIt) {
    World world;
    SceneObject& crate = world.createObject("Crate");
    crate.addComponent<BoxCollider>();
    crate.addComponent<Rigidbody>();
    PhysicsWorld physics(world);
    EXPECT_EQ(physics.bodyCount(), 1u);
    world.frame(Time::FixedStep);
    EXPECT_LT(crate.transform().position().y, 0.0f);
}

}  // namespace
}  // namespace engine::testing

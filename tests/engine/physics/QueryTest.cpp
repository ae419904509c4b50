// Overlap and ray queries against layer masks, with and without triggers.

#include "tests/engine/physics/PhysicsTestSupport.h"

#include "engine/core/FieldCodec.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine::testing {
namespace {

constexpr int LayerA = 8;
constexpr int LayerB = 9;

std::vector<std::string> namesOf(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (const Collider* collider : colliders) names.push_back(collider->object().name());
    return names;
}

// One query volume, asked both ways: the list of colliders in it, and whether there is any.
struct QueryVolume {
    std::function<std::vector<Collider*>(PhysicsWorld&, LayerMask, QueryTriggers)> overlap;
    std::function<bool(PhysicsWorld&, LayerMask, QueryTriggers)> check;
};

struct OverlapCase {
    std::string name;
    QueryVolume query;
    LayerMask mask;
    QueryTriggers triggers;
    std::vector<std::string> expected;  // in the order the colliders joined
};

void PrintTo(const OverlapCase& c, std::ostream* out) { *out << c.name; }

class Overlapping : public PhysicsTest, public ::testing::WithParamInterface<OverlapCase> {};

// Around the origin: a box and a trigger on layer A, a sphere on layer B, a capsule on layer 0, a disabled box
// on layer A; far away, another box on layer A.
TEST_P(Overlapping, FindsTheCollidersOnTheMaskOnly) {
    box(spawn("BoxA", {0.0f, 0.0f, 0.0f}, LayerA));
    add<SphereCollider>(spawn("SphereB", {0.6f, 0.0f, 0.0f}, LayerB)).radius = 0.3f;
    add<CapsuleCollider>(spawn("Capsule0", {-0.6f, 0.0f, 0.0f}, 0)).radius = 0.3f;
    box(spawn("TriggerA", {0.0f, 0.0f, 0.6f}, LayerA), glm::vec3(0.4f)).isTrigger = true;
    box(spawn("OffA", {0.0f, 0.0f, -0.6f}, LayerA), glm::vec3(0.4f)).setEnabled(false);
    box(spawn("FarA", {10.0f, 0.0f, 0.0f}, LayerA));

    const OverlapCase& c = GetParam();
    EXPECT_EQ(namesOf(c.query.overlap(physics_, c.mask, c.triggers)), c.expected);
    EXPECT_EQ(c.query.check(physics_, c.mask, c.triggers), !c.expected.empty());
    steps(1);
    EXPECT_EQ(namesOf(c.query.overlap(physics_, c.mask, c.triggers)), c.expected) << "the same after a step";
    EXPECT_EQ(c.query.check(physics_, c.mask, c.triggers), !c.expected.empty()) << "the same after a step";
}

const QueryVolume aroundOriginBox{
    [](PhysicsWorld& p, LayerMask mask, QueryTriggers triggers) {
        return p.overlapBox({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, glm::quat(1, 0, 0, 0), mask, triggers);
    },
    [](PhysicsWorld& p, LayerMask mask, QueryTriggers triggers) {
        return p.checkBox({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, glm::quat(1, 0, 0, 0), mask, triggers);
    }};
const QueryVolume aroundOriginSphere{
    [](PhysicsWorld& p, LayerMask mask, QueryTriggers triggers) {
        return p.overlapSphere({0.0f, 0.0f, 0.0f}, 1.0f, mask, triggers);
    },
    [](PhysicsWorld& p, LayerMask mask, QueryTriggers triggers) {
        return p.checkSphere({0.0f, 0.0f, 0.0f}, 1.0f, mask, triggers);
    }};
const QueryVolume aroundOriginCapsule{
    [](PhysicsWorld& p, LayerMask mask, QueryTriggers triggers) {
        return p.overlapCapsule({-0.5f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}, 0.7f, mask, triggers);
    },
    [](PhysicsWorld& p, LayerMask mask, QueryTriggers triggers) {
        return p.checkCapsule({-0.5f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}, 0.7f, mask, triggers);
    }};
// The same box, answered into a list the caller keeps, which still holds an earlier answer.
const QueryVolume aroundOriginBoxIntoKeptList{
    [](PhysicsWorld& p, LayerMask mask, QueryTriggers triggers) {
        std::vector<Collider*> kept;
        p.overlapBox({10.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, glm::quat(1, 0, 0, 0), LayerMask::all(), kept,
                     triggers);
        p.overlapBox({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, glm::quat(1, 0, 0, 0), mask, kept, triggers);
        return kept;
    },
    aroundOriginBox.check};
// Half a unit wide along x, so it misses the sphere and the capsule on either side.
const QueryVolume thinBoxAlongZ{
    [](PhysicsWorld& p, LayerMask mask, QueryTriggers triggers) {
        return p.overlapBox({0.0f, 0.0f, 0.5f}, {0.1f, 0.1f, 0.3f}, glm::quat(1, 0, 0, 0), mask, triggers);
    },
    [](PhysicsWorld& p, LayerMask mask, QueryTriggers triggers) {
        return p.checkBox({0.0f, 0.0f, 0.5f}, {0.1f, 0.1f, 0.3f}, glm::quat(1, 0, 0, 0), mask, triggers);
    }};

INSTANTIATE_TEST_SUITE_P(
    Queries, Overlapping,
    ::testing::Values(
        OverlapCase{"BoxEveryLayer", aroundOriginBox, LayerMask::all(), QueryTriggers::Include,
                    {"BoxA", "SphereB", "Capsule0", "TriggerA"}},
        OverlapCase{"BoxLayerA", aroundOriginBox, LayerMask::of(LayerA), QueryTriggers::Include, {"BoxA", "TriggerA"}},
        OverlapCase{"BoxLayerAWithoutTriggers", aroundOriginBox, LayerMask::of(LayerA), QueryTriggers::Ignore,
                    {"BoxA"}},
        OverlapCase{"BoxLayersBAndDefault", aroundOriginBox, LayerMask::of(LayerB) | LayerMask::of(0),
                    QueryTriggers::Include, {"SphereB", "Capsule0"}},
        OverlapCase{"BoxIntoKeptListLayerA", aroundOriginBoxIntoKeptList, LayerMask::of(LayerA),
                    QueryTriggers::Include, {"BoxA", "TriggerA"}},
        OverlapCase{"BoxNoLayer", aroundOriginBox, LayerMask{}, QueryTriggers::Include, {}},
        OverlapCase{"ThinBoxTouchesOnlyWhatItCovers", thinBoxAlongZ, LayerMask::all(), QueryTriggers::Include,
                    {"BoxA", "TriggerA"}},
        OverlapCase{"SphereLayerB", aroundOriginSphere, LayerMask::of(LayerB), QueryTriggers::Include, {"SphereB"}},
        OverlapCase{"SphereWithoutTriggers", aroundOriginSphere, LayerMask::all(), QueryTriggers::Ignore,
                    {"BoxA", "SphereB", "Capsule0"}},
        OverlapCase{"CapsuleLayerA", aroundOriginCapsule, LayerMask::of(LayerA), QueryTriggers::Include,
                    {"BoxA", "TriggerA"}},
        OverlapCase{"CapsuleDefaultLayer", aroundOriginCapsule, LayerMask::of(0), QueryTriggers::Include,
                    {"Capsule0"}}),
    CaseName{});

struct RayCase {
    std::string name;
    glm::vec3 direction;
    float maxDistance;
    LayerMask mask;
    QueryTriggers triggers;
    std::vector<std::string> hits;  // nearest first
    float nearestDistance;
};

void PrintTo(const RayCase& c, std::ostream* out) { *out << c.name; }

class RayCasting : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

// Along +x from the origin: a trigger gate at 1.5 (layer A), a near box at 3 (layer A), a far box at 6 (layer B).
TEST_P(RayCasting, HitsTheNearestColliderOnTheMask) {
    box(spawn("Gate", {1.5f, 0.0f, 0.0f}, LayerA), {0.2f, 2.0f, 2.0f}).isTrigger = true;
    box(spawn("Near", {3.0f, 0.0f, 0.0f}, LayerA));
    box(spawn("Far", {6.0f, 0.0f, 0.0f}, LayerB));
    const RayCase& c = GetParam();

    std::vector<std::string> all;
    for (const RaycastHit& hit : physics_.raycastAll({}, c.direction, c.maxDistance, c.mask, c.triggers))
        all.push_back(hit.object->name());
    EXPECT_EQ(all, c.hits);

    const std::optional<RaycastHit> nearest = physics_.raycast({}, c.direction, c.maxDistance, c.mask, c.triggers);
    ASSERT_EQ(nearest.has_value(), !c.hits.empty());
    if (!nearest) return;
    EXPECT_EQ(nearest->object->name(), c.hits.front());
    EXPECT_EQ(nearest->collider, nearest->object->getComponent<Collider>());
    EXPECT_NEAR(nearest->distance, c.nearestDistance, 1e-3f);
    EXPECT_NEAR(nearest->point.x, c.nearestDistance, 1e-3f);
    EXPECT_NEAR(glm::length(nearest->normal - glm::vec3(-1.0f, 0.0f, 0.0f)), 0.0f, 1e-3f);
}

const float unlimited = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Rays, RayCasting,
    ::testing::Values(
        RayCase{"TriggersIncluded", {1, 0, 0}, unlimited, LayerMask::all(), QueryTriggers::Include,
                {"Gate", "Near", "Far"}, 1.4f},
        RayCase{"TriggersIgnored", {1, 0, 0}, unlimited, LayerMask::all(), QueryTriggers::Ignore, {"Near", "Far"},
                2.5f},
        RayCase{"OnlyTheFarLayer", {1, 0, 0}, unlimited, LayerMask::of(LayerB), QueryTriggers::Include, {"Far"}, 5.5f},
        RayCase{"DirectionNeedNotBeUnit", {7, 0, 0}, unlimited, LayerMask::of(LayerB), QueryTriggers::Include, {"Far"},
                5.5f},
        RayCase{"TooShortForTheFarBox", {1, 0, 0}, 4.0f, LayerMask::all(), QueryTriggers::Ignore, {"Near"}, 2.5f},
        RayCase{"TooShortForAnything", {1, 0, 0}, 1.0f, LayerMask::all(), QueryTriggers::Include, {}, 0.0f},
        RayCase{"TheOtherWay", {-1, 0, 0}, unlimited, LayerMask::all(), QueryTriggers::Include, {}, 0.0f},
        RayCase{"NoDirection", {0, 0, 0}, unlimited, LayerMask::all(), QueryTriggers::Include, {}, 0.0f}),
    CaseName{});

TEST_F(PhysicsTest, RayDownFindsTheGroundUnderAFighter) {
    floor(11);
    fighter("Fighter", {0.0f, 0.0f, 0.0f}, LayerA);
    steps(1);
    const auto hit = physics_.raycast({0.0f, 0.3f, 0.0f}, {0.0f, -1.0f, 0.0f}, 1.0f, LayerMask::of(11));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Floor");
    EXPECT_NEAR(hit->distance, 0.3f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(hit->rigidbody, nullptr);
}

TEST_F(PhysicsTest, QueriesFindAColliderOnAChildOfABodyAsPartOfIt) {
    SceneObject& holder = spawn("Holder", {0.0f, 3.0f, 0.0f});
    Rigidbody& body = add<Rigidbody>(holder);
    body.useGravity = false;
    SceneObject& part = spawn("Part", {0.0f, 0.0f, 2.0f}, 0, &holder);
    auto& sphere = add<SphereCollider>(part);
    steps(1);
    EXPECT_EQ(sphere.attachedRigidbody(), &body);
    const auto hit = physics_.raycast({0.0f, 3.0f, 10.0f}, {0.0f, 0.0f, -1.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &sphere);
    EXPECT_EQ(hit->object, &part);
    EXPECT_EQ(hit->rigidbody, &body);
    EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);
    EXPECT_EQ(namesOf(physics_.overlapSphere({0.0f, 3.0f, 2.0f}, 0.1f)), std::vector<std::string>{"Part"});
}

// A body's parts are judged by their own layers, whatever the body's object is on.
TEST_F(PhysicsTest, QueriesJudgeTheLayerOfEachPartOfABody) {
    SceneObject& holder = spawn("Holder", {0.0f, 0.0f, 0.0f}, LayerA);
    add<Rigidbody>(holder).useGravity = false;
    box(holder, glm::vec3(0.5f));
    SceneObject& part = spawn("Part", {2.0f, 0.0f, 0.0f}, LayerB, &holder);
    add<SphereCollider>(part).radius = 0.5f;
    steps(1);
    const glm::vec3 aroundBoth(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(namesOf(physics_.overlapSphere(aroundBoth, 1.2f, LayerMask::of(LayerB))), std::vector<std::string>{"Part"});
    EXPECT_EQ(namesOf(physics_.overlapSphere(aroundBoth, 1.2f, LayerMask::of(LayerA))), std::vector<std::string>{"Holder"});
    EXPECT_TRUE(physics_.checkSphere(aroundBoth, 1.2f, LayerMask::of(LayerB)));
    EXPECT_FALSE(physics_.checkSphere(aroundBoth, 1.2f, LayerMask::of(0)));
    part.setLayer(0);  // the part moves to another layer: queries follow at once
    EXPECT_TRUE(physics_.checkSphere(aroundBoth, 1.2f, LayerMask::of(0)));
    EXPECT_FALSE(physics_.checkSphere(aroundBoth, 1.2f, LayerMask::of(LayerB)));
}

TEST_F(PhysicsTest, BodyMadeOfPartsOnTwoChildrenKeepsEachPartInItsPlace) {
    SceneObject& holder = spawn("Dumbbell", {0.0f, 3.0f, 0.0f});
    add<Rigidbody>(holder).useGravity = false;
    add<SphereCollider>(spawn("Left", {-1.0f, 0.0f, 0.0f}, 0, &holder)).radius = 0.3f;
    add<SphereCollider>(spawn("Right", {1.0f, 0.0f, 0.0f}, 0, &holder)).radius = 0.3f;
    holder.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    steps(1);  // turned a quarter about y: the parts now lie along z, Left at +z
    const auto down = [&](glm::vec3 from) { return physics_.raycast(from, {0.0f, -1.0f, 0.0f}); };
    const auto left = down({0.0f, 10.0f, 1.0f});
    ASSERT_TRUE(left);
    EXPECT_EQ(left->object->name(), "Left");
    EXPECT_NEAR(left->distance, 6.7f, 1e-3f);
    const auto right = down({0.0f, 10.0f, -1.0f});
    ASSERT_TRUE(right);
    EXPECT_EQ(right->object->name(), "Right");
    EXPECT_FALSE(down({0.0f, 10.0f, 0.0f})) << "nothing between the parts";
}

// A unit's body: one capsule at the body's centre. Its collider's centre moved, the body's volume goes along.
TEST_F(PhysicsTest, BodyOfOneColliderFollowsItsCentreWhenItMoves) {
    SceneObject& unit = spawn("Unit", {0.0f, 0.0f, 0.0f});
    add<Rigidbody>(unit).useGravity = false;
    auto& capsule = add<CapsuleCollider>(unit);
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    capsule.center = {0.0f, 0.9f, 0.0f};
    steps(1);
    const auto down = [&](float x) { return physics_.raycast({x, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}); };
    ASSERT_TRUE(down(0.0f));
    EXPECT_NEAR(down(0.0f)->distance, 8.2f, 1e-3f);
    EXPECT_EQ(down(0.0f)->collider, &capsule);
    capsule.center = {2.0f, 0.9f, 0.0f};
    steps(1);
    EXPECT_FALSE(down(0.0f));
    ASSERT_TRUE(down(2.0f));
    EXPECT_NEAR(down(2.0f)->distance, 8.2f, 1e-3f);
    EXPECT_EQ(namesOf(physics_.overlapSphere({2.0f, 0.9f, 0.0f}, 0.1f)), std::vector<std::string>{"Unit"});
    EXPECT_NEAR(unit.transform().position().x, 0.0f, 1e-5f) << "the object stays where it was";
}

TEST_F(PhysicsTest, StaticColliderFollowsItsTransformAtTheNextStep) {
    SceneObject& wall = spawn("Wall", {3.0f, 0.0f, 0.0f});
    box(wall);
    ASSERT_TRUE(physics_.raycast({}, {1.0f, 0.0f, 0.0f}));
    wall.transform().localPosition = {0.0f, 0.0f, 5.0f};
    steps(1);
    EXPECT_FALSE(physics_.raycast({}, {1.0f, 0.0f, 0.0f}));
    const auto hit = physics_.raycast({}, {0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
}

// Scenery that has stood still long enough for the broadphase to file it as fixed, then is carried away in one
// frame: queries still find it where it was until the next step, and from that step on only where it went, and a
// body standing there touches it. A stale bounding box would hide it there from all three.
struct CarriedScenery {
    std::string name;
    bool trigger;
};

void PrintTo(const CarriedScenery& c, std::ostream* out) { *out << c.name; }

class CarriedAway : public PhysicsTest, public ::testing::WithParamInterface<CarriedScenery> {};

TEST_P(CarriedAway, IsFoundAndTouchedWhereItWentFromTheNextStep) {
    SceneObject& crate = spawn("Crate", {3.0f, 0.0f, 0.0f});
    box(crate).isTrigger = GetParam().trigger;
    Rigidbody& guard = boxBody("Guard", {0.0f, 0.8f, 8.0f});  // above the rays along the ground
    guard.useGravity = false;
    auto& guardLog = add<ContactLog>(guard.object());
    steps(20);
    const auto along = [&](glm::vec3 direction) { return physics_.raycast({}, direction); };
    const auto overlapsAt = [&](glm::vec3 point) {
        const auto found = physics_.overlapSphere(point, 0.1f);
        return std::count(found.begin(), found.end(), crate.getComponent<BoxCollider>()) == 1;
    };
    ASSERT_TRUE(along({1.0f, 0.0f, 0.0f}));
    ASSERT_TRUE(guardLog.collisions.empty() && guardLog.triggers.empty());

    crate.transform().localPosition = {0.0f, 0.0f, 8.0f};  // into the guard's feet
    EXPECT_TRUE(overlapsAt({3.0f, 0.0f, 0.0f})) << "queries see the poses of the last step";
    steps(1);
    EXPECT_FALSE(along({1.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(overlapsAt({3.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(overlapsAt({0.0f, 0.0f, 8.0f}));
    const auto hit = along({0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &crate);
    EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);
    steps(1);
    EXPECT_EQ(GetParam().trigger ? guardLog.triggers : guardLog.collisions, std::vector<std::string>{"Crate"});
}

INSTANTIATE_TEST_SUITE_P(Cases, CarriedAway,
                         ::testing::Values(CarriedScenery{"Solid", false}, CarriedScenery{"Trigger", true}),
                         CaseName{});

// Scenery that has stood still for steps, then changes in one way: the next step puts it where the change says.
struct SceneryChange {
    std::string name;
    std::function<void(SceneObject& street, SceneObject& wall, BoxCollider&)> change;
    float hitDistance;  // along +x from the origin; below 0: nothing hit
};

void PrintTo(const SceneryChange& c, std::ostream* out) { *out << c.name; }

class SceneryChanges : public PhysicsTest, public ::testing::WithParamInterface<SceneryChange> {};

TEST_P(SceneryChanges, AreFollowedAfterStandingStill) {
    SceneObject& street = spawn("Street", {0.0f, 0.0f, 0.0f});
    SceneObject& wall = spawn("Wall", {3.0f, 0.0f, 0.0f}, 0, &street);
    BoxCollider& collider = box(wall);
    steps(3);
    ASSERT_NEAR(physics_.raycast({}, {1.0f, 0.0f, 0.0f})->distance, 2.5f, 1e-3f);
    GetParam().change(street, wall, collider);
    steps(1);
    const auto hit = physics_.raycast({}, {1.0f, 0.0f, 0.0f});
    if (GetParam().hitDistance < 0.0f) {
        EXPECT_FALSE(hit);
    } else {
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->distance, GetParam().hitDistance, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneryChanges,
    ::testing::Values(
        SceneryChange{"Nothing", [](SceneObject&, SceneObject&, BoxCollider&) {}, 2.5f},
        SceneryChange{"ItsParentMoves",
                      [](SceneObject& street, SceneObject&, BoxCollider&) { street.transform().localPosition.x = 2.0f; },
                      4.5f},
        SceneryChange{"ItsParentTurns",
                      [](SceneObject& street, SceneObject&, BoxCollider&) {
                          street.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
                      },
                      -1.0f},
        SceneryChange{"ItsParentGrows",
                      [](SceneObject& street, SceneObject&, BoxCollider&) { street.transform().localScale = glm::vec3(2.0f); },
                      5.0f},
        SceneryChange{"ItMovesUnderAnotherParent",
                      [](SceneObject&, SceneObject& wall, BoxCollider&) {
                          wall.setParent(nullptr, false);  // its local position is now from the world's origin
                          wall.transform().localPosition.x = 4.0f;
                      },
                      3.5f},
        SceneryChange{"ItsBoxGrows", [](SceneObject&, SceneObject&, BoxCollider& c) { c.size = glm::vec3(3.0f); }, 1.5f},
        SceneryChange{"ItsCentreMoves", [](SceneObject&, SceneObject&, BoxCollider& c) { c.center.x = 1.0f; }, 3.5f}),
    CaseName{});

// A unit's body placed in a wave object, as the level places its enemies, with its box off the body's centre:
// after standing still for steps, one change, and the next step puts the box where the change says. The body's
// own moves and turns carry the box along; its wave's scale and any stretch change where the box sits in it.
struct NestedBodyChange {
    std::string name;
    std::function<void(SceneObject& wave, SceneObject& unit, BoxCollider&)> change;
    glm::vec2 boxAt;        // x and z of the box's middle after the change
    float distanceDown;     // from 10 above it to its top
    glm::vec3 waveScale{1.0f};  // from the start
};

void PrintTo(const NestedBodyChange& c, std::ostream* out) { *out << c.name; }

class NestedBodyChanges : public PhysicsTest, public ::testing::WithParamInterface<NestedBodyChange> {};

TEST_P(NestedBodyChanges, AreFollowedAtTheNextStep) {
    SceneObject& wave = spawn("Wave", {0.0f, 0.0f, 0.0f});
    wave.transform().localScale = GetParam().waveScale;
    SceneObject& unit = spawn("Unit", {0.0f, 0.0f, 0.0f}, 0, &wave);
    Rigidbody& body = add<Rigidbody>(unit);
    body.useGravity = false;
    BoxCollider& collider = box(unit);
    collider.center = {2.0f, 0.0f, 0.0f};
    const auto down = [&](glm::vec2 at) { return physics_.raycast({at.x, 10.0f, at.y}, {0.0f, -1.0f, 0.0f}); };
    steps(3);
    ASSERT_TRUE(down({2.0f, 0.0f}));
    GetParam().change(wave, unit, collider);
    steps(1);
    const auto hit = down(GetParam().boxAt);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &collider);
    EXPECT_NEAR(hit->distance, GetParam().distanceDown, 1e-3f);
    if (GetParam().boxAt != glm::vec2(2.0f, 0.0f)) {
        EXPECT_FALSE(down({2.0f, 0.0f})) << "gone from where it was";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NestedBodyChanges,
    ::testing::Values(
        NestedBodyChange{"Nothing", [](SceneObject&, SceneObject&, BoxCollider&) {}, {2.0f, 0.0f}, 9.5f},
        NestedBodyChange{"ItsCentreMoves", [](SceneObject&, SceneObject&, BoxCollider& c) { c.center.x = 4.0f; },
                         {4.0f, 0.0f}, 9.5f},
        NestedBodyChange{"ItsBoxGrows", [](SceneObject&, SceneObject&, BoxCollider& c) { c.size = glm::vec3(3.0f); },
                         {2.0f, 0.0f}, 8.5f},
        NestedBodyChange{"TheUnitTurns",
                         [](SceneObject&, SceneObject& unit, BoxCollider&) {
                             unit.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
                         },
                         {0.0f, -2.0f}, 9.5f},
        NestedBodyChange{"TheUnitGrows",
                         [](SceneObject&, SceneObject& unit, BoxCollider&) {
                             unit.transform().localScale = glm::vec3(2.0f);
                         },
                         {4.0f, 0.0f}, 9.0f},
        NestedBodyChange{"ItsWaveGrows",
                         [](SceneObject& wave, SceneObject&, BoxCollider&) {
                             wave.transform().localScale = glm::vec3(2.0f);
                         },
                         {4.0f, 0.0f}, 9.0f},
        NestedBodyChange{"ItsWaveTurns",
                         [](SceneObject& wave, SceneObject&, BoxCollider&) {
                             wave.transform().localRotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0));
                         },
                         {0.0f, 2.0f}, 9.5f},
        // Stretched along z, the wave skews the unit as it turns: its box, a quarter turn round, lies three
        // times as far out as before.
        NestedBodyChange{"TheUnitTurnsInAStretchedWave",
                         [](SceneObject&, SceneObject& unit, BoxCollider&) {
                             unit.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
                         },
                         {0.0f, -6.0f}, 9.5f, {1.0f, 1.0f, 3.0f}}),
    CaseName{});

TEST_F(PhysicsTest, DisabledColliderIsNotFoundUntilEnabledAgain) {
    auto& collider = box(spawn("Crate", {0.0f, 0.0f, 0.0f}));
    const auto found = [&] { return !physics_.overlapSphere({}, 0.1f).empty(); };
    ASSERT_TRUE(found());
    collider.setEnabled(false);
    EXPECT_FALSE(found());
    collider.setEnabled(true);
    EXPECT_TRUE(found());
    collider.object().setActive(false);
    EXPECT_FALSE(found());
}

// A wall that becomes a trigger, on its own or as part of a body, is a trigger to the very next query.
TEST_F(PhysicsTest, QueriesSeeAChangedTriggerFlagAtOnce) {
    BoxCollider& gate = box(spawn("Gate", {0.0f, 0.0f, 0.0f}));
    SceneObject& crate = spawn("Crate", {3.0f, 0.0f, 0.0f});
    add<Rigidbody>(crate).useGravity = false;
    BoxCollider& crateBox = box(crate);
    steps(1);
    const auto solidAt = [&](glm::vec3 point) { return physics_.checkSphere(point, 0.1f, LayerMask::all(), QueryTriggers::Ignore); };
    const glm::vec3 atCrate{3.0f, 0.0f, 0.0f};
    ASSERT_TRUE(solidAt({}));
    ASSERT_TRUE(solidAt(atCrate));
    gate.isTrigger = true;
    crateBox.isTrigger = true;
    EXPECT_FALSE(solidAt({}));
    EXPECT_FALSE(solidAt(atCrate));
    EXPECT_TRUE(physics_.checkSphere({}, 0.1f)) << "a trigger is still found when triggers count";
    gate.isTrigger = false;
    EXPECT_TRUE(solidAt({})) << "solid again";
    EXPECT_FALSE(solidAt(atCrate));
    steps(1);
    EXPECT_TRUE(solidAt({}));
    EXPECT_FALSE(solidAt(atCrate));
}

// The flag written through its field, as content, scripts and the copying of a prototype write it, is seen by
// the very next query as well.
TEST_F(PhysicsTest, QueriesSeeATriggerFlagWrittenThroughItsField) {
    BoxCollider& gate = box(spawn("Gate", {0.0f, 0.0f, 0.0f}));
    BoxCollider& pattern = box(spawn("Pattern", {10.0f, 0.0f, 0.0f}));
    pattern.isTrigger = true;
    const auto& fields = typeInfoOf<BoxCollider>().fields();
    const auto field =
        std::find_if(fields.begin(), fields.end(), [](const FieldInfo& f) { return f.name == "isTrigger"; });
    ASSERT_NE(field, fields.end());
    const auto solid = [&] { return physics_.checkSphere({}, 0.1f, LayerMask::all(), QueryTriggers::Ignore); };
    steps(1);
    ASSERT_TRUE(solid());

    field->codec->copy(field->address(&gate), field->address(&pattern));  // a copy of a trigger
    EXPECT_TRUE(gate.isTrigger);
    EXPECT_FALSE(solid());

    struct NoReferences : ReadContext {
        void deferReference(std::string, std::function<std::string(SceneObject&)>) override {}
    } context;
    field->codec->read(field->address(&gate), nlohmann::json(false), context);  // content saying false
    EXPECT_FALSE(gate.isTrigger);
    EXPECT_TRUE(solid());
}

}  // namespace
}  // namespace engine::testing

// The physics components as content files describe them.

#include "tests/engine/physics/PhysicsTestSupport.h"

#include "engine/core/TreeReader.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsTypes.h"

#include <nlohmann/json.hpp>

namespace engine::testing {
namespace {

// Loads objects from JSON the way content files describe them and checks the components that
// result. The fixture registers the physics types with the world, which has to happen before load,
// where a TreeReader builds the objects and the world then adopts them. One test reads back the
// fields of a well-formed object and the physics world's counts; the BadFields cases each load one
// faulty component and look at the logged error.
class ContentTest : public PhysicsTest {
protected:
    ContentTest() { registerPhysicsTypes(world_.types()); }

    SceneObject& load(const nlohmann::json& object) {
        TreeReader reader(world_, "test.json");
        reader.readRoot(object);
        reader.resolveReferences();
        auto tree = reader.take();
        // Taken before the tree is moved away. It refers to the object itself and not to its slot
        // in the list, so it can still be returned after the world has adopted the tree.
        SceneObject& root = *tree.front();
        world_.adopt(std::move(tree), nullptr);
        return root;
    }
};

TEST_F(ContentTest, ContentSetsEveryFieldAndTheBodyJoinsThePhysicsWorld) {
    SceneObject& object = load(nlohmann::json::parse(R"({
        "name": "Fighter", "position": [0, 3, 0],
        "components": [
            {"type": "Rigidbody", "mass": 70, "drag": 0.5, "angularDrag": 0, "useGravity": false,
             "isKinematic": false, "freezePositionZ": true, "freezeRotationX": true, "freezeRotationZ": true},
            {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8, "direction": 2,
             "isTrigger": false, "friction": 0, "bounciness": 0.5},
            {"type": "BoxCollider", "size": [1, 2, 3], "isTrigger": true, "enabled": false},
            {"type": "SphereCollider", "radius": 0.25}
        ]})"));
    const auto* body = object.getComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass, 70.0f);
    EXPECT_FLOAT_EQ(body->drag, 0.5f);
    EXPECT_FALSE(body->useGravity);
    EXPECT_TRUE(body->freezePositionZ && body->freezeRotationX && body->freezeRotationZ);
    EXPECT_FALSE(body->freezeRotationY);
    const auto* capsule = object.getComponent<CapsuleCollider>();
    EXPECT_EQ(capsule->center, glm::vec3(0.0f, 0.9f, 0.0f));
    EXPECT_EQ(capsule->direction, 2);
    EXPECT_FLOAT_EQ(capsule->bounciness, 0.5f);
    const auto* trigger = object.getComponent<BoxCollider>();
    EXPECT_EQ(trigger->size, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(trigger->isTrigger);
    EXPECT_FALSE(trigger->enabled());
    EXPECT_FLOAT_EQ(object.getComponent<SphereCollider>()->radius, 0.25f);
    // The capsule and the sphere are the two colliders counted next, and both sit on the object
    // that carries this one body.
    EXPECT_EQ(physics_.bodyCount(), 1u);
    EXPECT_EQ(physics_.colliderCount(), 2u) << "the disabled box stays out";
}

// One faulty component, and a piece of text that the error about it must contain.
struct BadField {
    std::string name;
    nlohmann::json component;
    std::string complaint;
};

void PrintTo(const BadField& c, std::ostream* out) { *out << c.name; }

class BadFields : public ContentTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(BadFields, AreReportedWithTheObjectAndTheField) {
    // Has to exist before load, since the errors are logged while the object is being read.
    ErrorLog log;
    load({{"name", "Prop"}, {"components", {GetParam().component}}});
    const std::vector<std::string>& errors = log.lines;
    // Exactly one line is required, so a fault reported twice fails too. Stopping here also keeps
    // front() off an empty list.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("/Prop"), std::string::npos) << errors.front();
    EXPECT_NE(errors.front().find(GetParam().complaint), std::string::npos) << errors.front();
}

// Each component has a single bad value, so the one error can only be about that field; in
// NegativeSize just the middle number is below zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadFields,
    ::testing::Values(BadField{"CapsuleAxis", {{"type", "CapsuleCollider"}, {"direction", 3}}, "direction 3"},
                      BadField{"NegativeRadius", {{"type", "SphereCollider"}, {"radius", -1}}, "radius"},
                      BadField{"NegativeSize", {{"type", "BoxCollider"}, {"size", {1, -2, 1}}}, "size"}),
    CaseName{});

}  // namespace
}  // namespace engine::testing

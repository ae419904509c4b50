// A transform's world pose, which it keeps from the last time it was asked: after any change to its own local
// pose or to any parent's, or a move to another parent, every world accessor gives the very numbers that working
// the pose out afresh from the local poses gives.

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include <glm/gtc/quaternion.hpp>

namespace engine::testing {
namespace {

// The world matrix and rotation worked out from the local poses alone, the way they always were.
glm::mat4 freshMatrix(const SceneObject& object) {
    // Climbs to the root by recursion and multiplies on the way back, with the parent on the left:
    // a point goes through the object's own pose first and the root's last. An object without a
    // parent has its local matrix as its world matrix.
    const glm::mat4 local = object.transform().localMatrix();
    return object.parent() ? freshMatrix(*object.parent()) * local : local;
}

// Multiplies the rotations themselves and does not take them from the matrix. With uneven scales
// such as the wave's under a turned child, the matrix also holds shear, and no exact rotation
// could be read from it.
glm::quat freshRotation(const SceneObject& object) {
    const glm::quat local = object.transform().localRotation;
    return object.parent() ? freshRotation(*object.parent()) * local : local;
}

// A chain of three, Street over Wave over Unit, with Lamp apart as another parent to move to.
// Members are initialised in the order they are declared, so the world has to come first and each
// parent before its child.
struct Street {
    World world;
    SceneObject& street = world.createObject("Street");
    SceneObject& wave = world.createObject("Wave", &street);
    SceneObject& unit = world.createObject("Unit", &wave);
    SceneObject& lamp = world.createObject("Lamp");

    Street() {
        street.transform().localPosition = {10.0f, 0.0f, -3.0f};
        street.transform().localRotation = glm::angleAxis(0.4f, glm::normalize(glm::vec3(0.2f, 1.0f, 0.1f)));
        street.transform().localScale = {1.5f, 1.5f, 1.5f};
        wave.transform().localPosition = {-2.0f, 0.5f, 1.0f};
        wave.transform().localRotation = glm::angleAxis(-1.1f, glm::vec3(0.0f, 1.0f, 0.0f));
        // Uneven on purpose of the checks: with equal scales on each axis, a wrong order of
        // turning and scaling could go unnoticed.
        wave.transform().localScale = {1.0f, 2.0f, 0.5f};
        unit.transform().localPosition = {0.3f, 0.0f, 4.0f};
        unit.transform().localRotation = glm::angleAxis(2.0f, glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f)));
        lamp.transform().localPosition = {-5.0f, 3.0f, 2.0f};
        lamp.transform().localRotation = glm::angleAxis(0.7f, glm::vec3(1.0f, 0.0f, 0.0f));
    }
};

struct PoseChange {
    std::string name;
    // Runs after the poses have been asked for once, and may change any object of the street.
    std::function<void(Street&)> change;
};

void PrintTo(const PoseChange& c, std::ostream* out) { *out << c.name; }

class WorldPoses : public ::testing::TestWithParam<PoseChange> {};

TEST_P(WorldPoses, AreWorkedOutAgainFromWhatChanged) {
    Street s;
    const Transform& unit = s.unit.transform();
    const glm::vec3 point{0.5f, -1.0f, 2.0f};
    // Asked once, so that every transform of the chain keeps its pose.
    (void)unit.position();
    (void)unit.inverseTransformPoint(point);
    (void)s.wave.transform().rotation();

    // The change has to come after the reads above. On transforms that had kept nothing yet, every
    // accessor would work its answer out anew and an outdated pose could not show.
    GetParam().change(s);

    const glm::mat4 toWorld = freshMatrix(s.unit);
    EXPECT_EQ(unit.localToWorldMatrix(), toWorld);
    // The case that takes the unit out of its parents leaves none, and the identity then makes its
    // world position equal its local one.
    const glm::mat4 parentToWorld = s.unit.parent() ? freshMatrix(*s.unit.parent()) : glm::mat4(1.0f);
    // The comparisons are exact, so the expected values have to be worked out by the same steps as
    // the accessors use. A formula that is only mathematically equal could differ in the last bit.
    EXPECT_EQ(unit.position(), glm::vec3(parentToWorld * glm::vec4(unit.localPosition, 1.0f)));
    EXPECT_EQ(unit.rotation(), freshRotation(s.unit));
    EXPECT_EQ(unit.transformPoint(point), glm::vec3(toWorld * glm::vec4(point, 1.0f)));
    EXPECT_EQ(unit.inverseTransformPoint(point), glm::vec3(glm::inverse(toWorld) * glm::vec4(point, 1.0f)));
    // The wave is checked as well, since it kept a pose of its own and sits in the middle of the
    // chain, where changes to the street must reach it.
    EXPECT_EQ(s.wave.transform().rotation(), freshRotation(s.wave));
}

// Many cases assign straight to the fields of a local pose, on the unit or on an object above it,
// and then only read the unit and the wave, so a read must notice the change by itself. With false
// as its second argument setParent keeps the local pose, and without it the world pose.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldPoses,
    ::testing::Values(
        PoseChange{"Nothing", [](Street&) {}},
        PoseChange{"ItMoves", [](Street& s) { s.unit.transform().localPosition.x += 1.0f; }},
        PoseChange{"ItTurns", [](Street& s) { s.unit.transform().localRotation = glm::quat(1, 0, 0, 0); }},
        PoseChange{"ItGrows", [](Street& s) { s.unit.transform().localScale.y = 3.0f; }},
        PoseChange{"ItsParentMoves", [](Street& s) { s.wave.transform().localPosition.z -= 2.0f; }},
        PoseChange{"ItsGrandparentTurns",
                   [](Street& s) { s.street.transform().localRotation = glm::angleAxis(1.0f, glm::vec3(0, 0, 1)); }},
        PoseChange{"ItsGrandparentGrows", [](Street& s) { s.street.transform().localScale = glm::vec3(0.5f); }},
        PoseChange{"ItsParentIsPlacedByItsWorldPose",
                   [](Street& s) {
                       // Sets the wave through world values under a street that is moved, turned
                       // and scaled. What is checked afterwards is that the unit agrees with the
                       // local pose this leaves, not that the wave stands at 1, 2, 3.
                       s.wave.transform().setPosition({1.0f, 2.0f, 3.0f});
                       s.wave.transform().setRotation(glm::angleAxis(0.3f, glm::vec3(0, 1, 0)));
                   }},
        PoseChange{"ItGoesUnderAnotherParent", [](Street& s) { s.unit.setParent(&s.lamp, false); }},
        PoseChange{"ItGoesUnderAnotherParentKeepingItsWorldPose", [](Street& s) { s.unit.setParent(&s.lamp); }},
        PoseChange{"ItLeavesItsParents", [](Street& s) { s.unit.setParent(nullptr, false); }},
        PoseChange{"ItsWaveGoesUnderAnotherParent", [](Street& s) { s.wave.setParent(&s.lamp, false); }},
        PoseChange{"ItsParentMovesAndComesBack",
                   [](Street& s) {
                       const glm::vec3 was = s.wave.transform().localPosition;
                       // The read on the next line makes the unit keep a pose for this position.
                       // Putting the old position back must then replace that pose, although the
                       // local values are the same as at the first read.
                       s.wave.transform().localPosition = {7.0f, 7.0f, 7.0f};
                       (void)s.unit.transform().position();
                       s.wave.transform().localPosition = was;
                   }}),
    testsupport::CaseName{});

}  // namespace
}  // namespace engine::testing

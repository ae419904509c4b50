// The four fighter models load with the game's own types, carry the skeleton the fighter controller animates,
// stand about 1.8 units tall on y = 0 facing -x, hold the weapon bone in the right hand, and show each move
// the way it reads: a punch drives the fist forward, a kick lifts the foot, a knock-down lays the head low.

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace app {
namespace {

// The prototypes are numbered from zero, FighterModel0 to FighterModel3.
constexpr int ModelCount = 4;
// Bone paths are relative to the model's root and are looked up with find(). They are defined
// above the Poses table because that table copies them during static initialisation, which follows
// the order of definition within a file.
const std::string HandL = "Hips/Spine/ArmL/ForearmL/HandL";
const std::string HandR = "Hips/Spine/ArmR/ForearmR/HandR";
const std::string FootL = "Hips/LegL/ShinL/FootL";
const std::string FootR = "Hips/LegR/ShinR/FootR";
const std::string Head = "Hips/Spine/Head";

// Starts inside out, so the first height measured sets both ends. If nothing is measured, low
// stays huge and the floor checks fail instead of passing on no data.
struct Span {
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
};

// The corners of a renderer's shape in the world: exact heights for unrotated shapes and for boxes.
std::vector<glm::vec3> cornersOf(const engine::MeshRenderer& renderer) {
    // Half the extent along each axis. A box uses its size as it is; the other shapes replace all
    // or part of it below.
    glm::vec3 half = renderer.size * 0.5f;
    switch (renderer.shape) {
        case engine::MeshShape::Sphere: half = glm::vec3(renderer.radius); break;
        case engine::MeshShape::Capsule:
        // The height is taken as the whole height of the shape, so a capsule's round ends are
        // counted within it.
        case engine::MeshShape::Cylinder: half = {renderer.radius, renderer.height * 0.5f, renderer.radius}; break;
        case engine::MeshShape::Plane: half.y = 0.0f; break;
        case engine::MeshShape::Box: break;
    }
    // The eight corners of the box around the shape, moved into the world. A box of size (2, 4, 6)
    // with no offset has its corners at x = ±1, y = ±2, z = ±3 before the transform is applied.
    std::vector<glm::vec3> corners;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f})
                corners.push_back(
                    renderer.object().transform().transformPoint(renderer.offset + glm::vec3(x, y, z) * half));
    return corners;
}

Span heightsOf(const std::vector<engine::MeshRenderer*>& renderers) {
    Span span;
    for (const engine::MeshRenderer* renderer : renderers)
        for (const glm::vec3& corner : cornersOf(*renderer)) {
            span.low = std::min(span.low, corner.y);
            span.high = std::max(span.high, corner.y);
        }
    return span;
}

// Runs the models in a world with the shipped content and an animation system, and collects each
// log line that is not at Info level. A test therefore also fails when a model loads or animates
// with a complaint.
class FighterModels : public ::testing::Test {
protected:
    FighterModels() {
        game::registerAllTypes(world_.types());
        engine::loadProjectSettings(world_);
        previousSink_ = engine::log::setSink([this](engine::log::Level level, std::string_view line) {
            if (level != engine::log::Level::Info) complaints_ += std::string(line) + "\n";
        });
    }
    ~FighterModels() override {
        // The sink captures this fixture, so it must be replaced before the members go: world_ is
        // destroyed after complaints_, and a line logged during its teardown would otherwise write
        // to a dead string.
        engine::log::setSink(std::move(previousSink_));
        // GoogleTest counts failures raised in a fixture's destructor as part of the test. Only
        // the EXPECT form can be used here.
        EXPECT_EQ(complaints_, "");
    }

    engine::SceneObject& spawn(int index) {
        const engine::SceneObject& prototype = world_.resources().prototype("FighterModel" + std::to_string(index));
        return world_.instantiate(prototype);
    }
    // Advances by whole frames at 60 per second: 0.2 gives 12 frames and 0.02 gives 1, since 1.2
    // rounds down. Rounding keeps a product that lands just below a whole number from losing a
    // frame.
    void seconds(double duration) {
        for (int i = 0, frames = static_cast<int>(std::lround(duration * 60.0)); i < frames; ++i)
            world_.frame(1.0 / 60.0);
    }

    engine::World world_{BRAWLER_CONTENT_DIR};
    // Refers to world_, so it is declared after it and destroyed before it.
    engine::AnimationSystem animation_{world_};
    std::string complaints_;
    engine::log::Sink previousSink_;
};

TEST_F(FighterModels, EachCarriesTheSkeletonTheFighterControllerAnimates) {
    const auto& bones = engine::AnimationLibrary::forContentDir(BRAWLER_CONTENT_DIR).controller("Fighter").bonePaths;
    // With no bones listed, the loop over them would pass without checking anything.
    ASSERT_FALSE(bones.empty());
    for (int index = 0; index < ModelCount; ++index) {
        SCOPED_TRACE("FighterModel" + std::to_string(index));
        engine::SceneObject& model = spawn(index);
        EXPECT_EQ(model.name(), "Model");
        const auto* animator = model.getComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->controllerName(), "Fighter");
        for (const std::string& bone : bones) EXPECT_NE(model.find(bone), nullptr) << bone;

        engine::SceneObject* weaponBone = model.find(HandR + "/weaponBone");
        ASSERT_NE(weaponBone, nullptr);
        EXPECT_NE(weaponBone->find("ProjectileSpawnPos"), nullptr);
        // A weapon modelled upright in the weapon bone points forward out of the hanging fist.
        EXPECT_LT(glm::distance(weaponBone->transform().up(), glm::vec3(-1.0f, 0.0f, 0.0f)), 1e-3f);
        EXPECT_NE(model.find("PowerEmiter"), nullptr);
    }
}

TEST_F(FighterModels, StandAboutOnePointEightTallOnTheFloorFacingMinusX) {
    std::vector<glm::vec4> torsoColours;
    for (int index = 0; index < ModelCount; ++index) {
        SCOPED_TRACE("FighterModel" + std::to_string(index));
        engine::SceneObject& model = spawn(index);
        // No frame has run since the spawn, so this measures the model as its prototype poses it,
        // before animation.
        const Span body = heightsOf(model.getComponentsInChildren<engine::MeshRenderer>());
        EXPECT_NEAR(body.low, 0.0f, 0.005f);
        EXPECT_GE(body.high, 1.72f);
        EXPECT_LE(body.high, 1.9f);

        const glm::vec3 head = model.find(Head)->transform().position();
        // Forward is -x, so an eye on the front of the face has a smaller x than the centre of the
        // head.
        EXPECT_LT(model.find(Head + "/EyeL")->transform().position().x, head.x - 0.05f);
        EXPECT_GT(model.find("Hips/Spine/ArmL")->transform().position().z, 0.0f);  // the left side is +z

        torsoColours.push_back(model.find("Hips/Spine")->getComponent<engine::MeshRenderer>()->material.color);
    }
    // Compares each pair once: four models give six comparisons.
    for (std::size_t a = 0; a < torsoColours.size(); ++a)
        for (std::size_t b = a + 1; b < torsoColours.size(); ++b)
            EXPECT_NE(torsoColours[a], torsoColours[b]) << "fighters " << a << " and " << b << " look alike";
}

TEST_F(FighterModels, KeepTheirFeetOnTheFloorWhileIdle) {
    for (int index = 0; index < ModelCount; ++index) {
        SCOPED_TRACE("FighterModel" + std::to_string(index));
        engine::SceneObject& model = spawn(index);
        // Six samples, 12 frames apart, follow the idle animation for 1.2 seconds.
        for (int sample = 0; sample < 6; ++sample) {
            seconds(0.2);
            // Only the feet are measured, and the tolerance is three times that of the resting
            // pose, which leaves room for slight movement while idling.
            const Span feet = heightsOf({model.find(FootL)->getComponent<engine::MeshRenderer>(),
                                         model.find(FootR)->getComponent<engine::MeshRenderer>()});
            EXPECT_NEAR(feet.low, 0.0f, 0.015f) << "at " << sample * 0.2 << " s";
        }
        world_.destroy(model);
    }
}

struct PoseCase {
    std::string name;
    std::string trigger;
    double window;     // seconds watched after the trigger
    std::string part;  // path below the model
    int axis;          // 0 x (forward is -x), 1 y
    // Multiplied into the displacement so that the wanted direction is positive. A fist going from
    // x = -0.3 to x = -0.6 with sign -1 has moved +0.3, which meets a distance of 0.25.
    float sign;        // the way the part must move
    float distance;    // at least this far from where it was while idle
};

void PrintTo(const PoseCase& pose, std::ostream* out) { *out << pose.name; }

// FighterModels already derives from the GoogleTest base class, so just the parameter interface is
// added; TestWithParam would bring in that base a second time.
class FighterPose : public FighterModels, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(FighterPose, ReadsAtAGlance) {
    const PoseCase& pose = GetParam();
    for (int index = 0; index < ModelCount; ++index) {
        SCOPED_TRACE("FighterModel" + std::to_string(index));
        engine::SceneObject& model = spawn(index);
        // Half a second, 30 frames, lets the model get into its idle animation, which the move is
        // measured from.
        seconds(0.5);
        // The reference follows the live transform through the frames below, while idle on the
        // next line is a copied number and stays fixed.
        const engine::Transform& part = model.find(pose.part)->transform();
        const float idle = part.position()[pose.axis];
        model.getComponent<engine::Animator>()->setTrigger(pose.trigger);
        // Keeps the peak over the window and not the final position, because a punch or kick may
        // already be on its way back when the window ends. Starting at zero means that movement in
        // the wrong direction never counts.
        float furthest = 0.0f;
        for (int i = 0, frames = static_cast<int>(std::lround(pose.window * 60.0)); i < frames; ++i) {
            world_.frame(1.0 / 60.0);
            furthest = std::max(furthest, (part.position()[pose.axis] - idle) * pose.sign);
        }
        EXPECT_GE(furthest, pose.distance);
        world_.destroy(model);
        // Destroyed objects go at the end of a frame, so the single frame run here clears this
        // model away before the next one is spawned.
        seconds(0.02);
    }
}

// Each row gives name, trigger, window, part, axis, sign and distance. The jab, for example, is
// watched for 0.35 s, which is 21 frames, and its left hand must get at least 0.25 units further
// towards -x than it was while idle.
const PoseCase Poses[] = {
    {"JabDrivesTheLeftFistForward", "Punch1", 0.35, HandL, 0, -1.0f, 0.25f},
    {"CrossDrivesTheRightFistForward", "Punch2", 0.4, HandR, 0, -1.0f, 0.4f},
    {"UppercutRaisesTheRightFist", "Punch3", 0.5, HandR, 1, 1.0f, 0.3f},
    {"FrontKickLiftsTheLeftFoot", "Kick1", 0.5, FootL, 1, 1.0f, 0.6f},
    {"RoundhouseLiftsTheRightFoot", "Kick2", 0.55, FootR, 1, 1.0f, 0.7f},
    {"HighKickLiftsTheLeftFootToTheHead", "Kick3", 0.6, FootL, 1, 1.0f, 1.1f},
    {"RunningPunchReachesFar", "RunningPunch", 0.5, HandR, 0, -1.0f, 0.4f},
    {"GroundPunchReachesTheFloor", "GroundPunch", 0.5, HandR, 1, -1.0f, 0.8f},
    {"SwingWindsTheWeaponHandUpToTheHead", "WeaponAttack", 0.3, HandR, 1, 1.0f, 0.28f},
    {"SpecialPowerThrustsTheHands", "SpecialPower", 0.8, HandR, 0, -1.0f, 0.25f},
    {"PickupReachesDown", "Pickup", 0.4, HandR, 1, -1.0f, 0.6f},
    {"KnockDownLaysTheHeadLow", "KnockDown_End", 1.0, Head, 1, -1.0f, 1.2f},
    {"DeathLaysTheHeadLow", "Death", 1.5, Head, 1, -1.0f, 1.2f},
};

// Supplies the test names from the table, so each must be unique and made of letters, digits and
// underscores.
struct ByName {
    std::string operator()(const ::testing::TestParamInfo<PoseCase>& test) const { return test.param.name; }
};

INSTANTIATE_TEST_SUITE_P(FighterModels, FighterPose, ::testing::ValuesIn(Poses), ByName());

}  // namespace
}  // namespace app

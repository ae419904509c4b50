// Which camera is the main one, and what a camera sees: the axes of the view and the clip planes.

#include "RenderTestSupport.h"

#include "engine/render/Camera.h"

#include <glm/gtc/quaternion.hpp>

namespace engine::testing {
namespace {

class MainCamera : public RenderWorldTest {};

// The untagged camera is made first, so picking by order alone would return the wrong one.
TEST_F(MainCamera, IsTheEnabledCameraTaggedMainCameraEvenWhenAnotherComesFirst) {
    auto& first = spawn<Camera>("First");
    auto& tagged = spawn<Camera>("Tagged");
    tagged.object().setTag("MainCamera");
    EXPECT_EQ(findMainCamera(world_), &tagged);
    (void)first;
}

TEST_F(MainCamera, FallsBackToTheFirstEnabledCameraWhenTheTaggedOneIsOff) {
    auto& off = spawn<Camera>("Off");
    off.setEnabled(false);
    auto& tagged = spawn<Camera>("Tagged");
    tagged.object().setTag("MainCamera");
    // The tagged camera itself stays enabled; its object being inactive is enough to pass it over.
    tagged.object().setActive(false);
    auto& parent = world_.createObject("Parent");
    auto& child = spawn<Camera>("Child", {}, &parent);
    auto& later = spawn<Camera>("Later");
    EXPECT_EQ(findMainCamera(world_), &child);
    // Switching the parent off takes the child's camera out as well, though neither the child nor
    // its camera was touched.
    parent.setActive(false);
    EXPECT_EQ(findMainCamera(world_), &later);
}

// The order checked is that of a walk down the tree, parents before children and siblings as
// created: Street, Corner, Front, Below, Late, Back. Each step below adds or removes one camera
// and expects the first enabled one left on that walk.
TEST_F(MainCamera, FallbackIsTheFirstInTheSceneWhateverOrderTheCamerasWereMadeOrEnabledIn) {
    auto& street = world_.createObject("Street");
    auto& corner = world_.createObject("Corner", &street);
    auto& late = spawn<Camera>("Late");
    auto& below = spawn<Camera>("Below", {}, &street);  // made after Late, but its root comes first
    EXPECT_EQ(findMainCamera(world_), &below);
    auto& back = spawn<Camera>("Back");
    back.setEnabled(false);
    auto& front = spawn<Camera>("Front", {}, &corner);  // made last, but the corner comes before Below
    EXPECT_EQ(findMainCamera(world_), &front);
    front.setEnabled(false);
    // Both cameras under Street are out now, so the search has to move on to the later roots.
    below.object().setActive(false);
    back.setEnabled(true);  // enabled after Late, yet Late comes first
    EXPECT_EQ(findMainCamera(world_), &late);
    world_.destroy(late.object());
    EXPECT_EQ(findMainCamera(world_), &back) << "an object on its way out no longer counts";
    // Two cameras on one object share a place in the scene, so a further rule is needed between
    // them.
    auto& second = *back.object().addComponent<Camera>();
    back.setEnabled(false);
    back.setEnabled(true);  // now listed after the object's second camera
    EXPECT_EQ(findMainCamera(world_), &back) << "on one object, the camera added first";
    (void)second;
}

TEST_F(MainCamera, IsNoneWithoutAnEnabledCamera) {
    EXPECT_EQ(findMainCamera(world_), nullptr);
    // A camera that exists but is disabled must give the same answer as an empty scene.
    spawn<Camera>("Off").setEnabled(false);
    EXPECT_EQ(findMainCamera(world_), nullptr);
}

// Where a world point lands on screen, in normalised device coordinates.
glm::vec3 onScreen(const Camera& camera, glm::vec3 point) {
    // Dividing by w turns clip coordinates into device ones, where anything in view has x, y and z
    // between -1 and 1.
    const glm::vec4 clip = camera.projectionMatrix(16.0f / 9.0f) * camera.viewMatrix() * glm::vec4(point, 1.0f);
    return glm::vec3(clip) / clip.w;
}

class CameraView : public RenderWorldTest {};

TEST_F(CameraView, LooksAlongItsForwardAxisWithItsRightOnTheRightOfTheScreen) {
    auto& camera = spawn<Camera>("Camera", {0, 1, -10});
    const glm::vec3 ahead = onScreen(camera, {0, 1, 0});
    EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-5f);
    EXPECT_GT(ahead.z, -1.0f);
    EXPECT_LT(ahead.z, 1.0f);
    EXPECT_GT(onScreen(camera, {1, 1, 0}).x, 0.0f) << "the camera's +x is on the right";
    EXPECT_GT(onScreen(camera, {0, 2, 0}).y, 0.0f) << "the camera's +y is up";
    // The point is 10 m behind the eye, where a perspective w is negative; the division then puts
    // its depth above 1 and not below -1.
    EXPECT_GT(onScreen(camera, {0, 1, -20}).z, 1.0f) << "behind the camera is clipped";
}

TEST_F(CameraView, TurnedHalfRoundLooksAlongMinusZWithWorldMinusXOnTheRight) {
    auto& camera = spawn<Camera>("Camera", {0, 1, 10});
    // Half a turn about y swaps the signs of both x and z, so forward becomes -z and the
    // right-hand side becomes -x.
    camera.transform().localRotation = glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
    EXPECT_NEAR(onScreen(camera, {0, 1, 0}).x, 0.0f, 1e-5f);
    EXPECT_GT(onScreen(camera, {-1, 1, 0}).x, 0.0f);
    EXPECT_LT(onScreen(camera, {1, 1, 0}).x, 0.0f);
}

TEST_F(CameraView, ClipsAtItsNearAndFarPlanesAndSurvivesNonsenseOnes) {
    auto& camera = spawn<Camera>("Camera");
    camera.nearClip = 1.0f;
    camera.farClip = 50.0f;
    EXPECT_LT(onScreen(camera, {0, 0, 0.5f}).z, -1.0f);
    EXPECT_GT(onScreen(camera, {0, 0, 60.0f}).z, 1.0f);
    // Depth is far from linear: with planes at 1 and 50, the usual perspective formula puts a
    // point 25 m away at about 0.96, already close to the far limit.
    EXPECT_LT(std::abs(onScreen(camera, {0, 0, 25.0f}).z), 1.0f);
    camera.nearClip = -1.0f;  // a near plane at or behind the eye would make the projection singular
    camera.farClip = -5.0f;
    // To pass, the planes really used must lie on either side of 0.0015 m, so the near one has to
    // be positive but very small.
    const glm::vec3 between = onScreen(camera, {0, 0, 0.0015f});
    EXPECT_TRUE(std::isfinite(between.z));
    EXPECT_LT(std::abs(between.z), 1.0f) << "some depth in front of the camera is still in view";
}

}  // namespace
}  // namespace engine::testing

// Virtual cameras: the live one is the enabled one of highest priority, and the brain on the main camera
// hands the camera to it, cutting to the first and blending to later ones over real time.

#include "RenderTestSupport.h"

#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"

#include <glm/gtc/quaternion.hpp>

namespace engine::testing {
namespace {

// The scene has a main camera with a brain and two virtual cameras that differ in position, field
// of view and, for the shop, rotation, so each test can tell from the main camera's values which
// one drives it. The shop starts as the live one, with priority 12 against 10.
class VirtualCameras : public RenderWorldTest {
protected:
    VirtualCameras() {
        camera_.object().setTag("MainCamera");
        brain_ = camera_.object().addComponent<CameraBrain>();
        menu_.priority = 10;
        menu_.fieldOfView = 40.0f;
        shop_.priority = 12;
        shop_.fieldOfView = 70.0f;
        shop_.transform().localRotation = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0));
    }

    glm::vec3 cameraPosition() const { return camera_.transform().position(); }

    // These initialisers run before the constructor's body, in the order declared, so the cameras
    // exist when the body sets them up.
    Camera& camera_ = spawn<Camera>("Main", {0, 5, 5});
    CameraBrain* brain_ = nullptr;
    VirtualCamera& menu_ = spawn<VirtualCamera>("Menu", {0, 0, 0});
    VirtualCamera& shop_ = spawn<VirtualCamera>("Shop", {10, 0, 0});
};

TEST_F(VirtualCameras, TheHighestPriorityIsLiveAndTheNewestEnabledWinsATie) {
    EXPECT_EQ(findLiveVirtualCamera(world_), &shop_);
    shop_.setEnabled(false);
    EXPECT_EQ(findLiveVirtualCamera(world_), &menu_);
    // Equal to the menu's priority now, so the order of enabling decides; switching a camera off
    // and on again makes it the newest.
    shop_.priority = 10;
    shop_.setEnabled(true);
    EXPECT_EQ(findLiveVirtualCamera(world_), &shop_) << "equal priority: the one enabled last";
    menu_.setEnabled(false);
    menu_.setEnabled(true);
    EXPECT_EQ(findLiveVirtualCamera(world_), &menu_);
    // The two ways of being off, an inactive object and a disabled component, both rule a camera
    // out.
    menu_.object().setActive(false);
    shop_.setEnabled(false);
    EXPECT_EQ(findLiveVirtualCamera(world_), nullptr);
}

TEST_F(VirtualCameras, TheFirstLiveCameraIsCutToAtOnce) {
    frames(1);
    EXPECT_EQ(brain_->liveCamera(), &shop_);
    EXPECT_FALSE(brain_->isBlending());
    EXPECT_EQ(cameraPosition(), glm::vec3(10, 0, 0));
    EXPECT_FLOAT_EQ(camera_.fieldOfView, 70.0f);
    // The dot product of two unit quaternions is 1 when they hold the same rotation.
    EXPECT_NEAR(glm::dot(camera_.transform().rotation(), shop_.transform().rotation()), 1.0f, 1e-5f);
}

TEST_F(VirtualCameras, ASwitchBlendsOverTheBlendTimeInRealTimeEvenWhileTheGameIsPaused) {
    // Settles the cut to the shop first, so that the later change of priority is a switch and not
    // the first camera.
    frames(1);
    // Scaled time stands still from here, so any progress below must come from the real seconds
    // given to frames().
    world_.time().setTimeScale(0.0f);
    menu_.priority = 20;  // as a menu button does
    frames(1, 0.1);       // the switch is seen; the blend starts from here
    EXPECT_EQ(brain_->liveCamera(), &menu_);
    EXPECT_TRUE(brain_->isBlending());
    // The frame that notices the switch adds none of its 0.1 s to the blend: the camera is still
    // at the shop's place.
    EXPECT_EQ(cameraPosition(), glm::vec3(10, 0, 0));

    std::vector<float> progress, x;
    for (int i = 0; i < 4; ++i) {
        frames(1, 0.1);
        progress.push_back(brain_->blendProgress());
        x.push_back(cameraPosition().x);
    }
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end())) << ::testing::PrintToString(progress);
    EXPECT_GT(progress.front(), 0.0f);
    EXPECT_LT(progress.back(), 1.0f) << "0.4 s of a 0.5 s blend";
    // Read from the back, the values must rise, which means x never grows from one frame to the
    // next.
    EXPECT_TRUE(std::is_sorted(x.rbegin(), x.rend())) << "moving from x 10 to x 0: " << ::testing::PrintToString(x);
    EXPECT_GT(x.back(), 0.0f);
    EXPECT_GT(camera_.fieldOfView, 40.0f);
    EXPECT_LT(camera_.fieldOfView, 70.0f);

    frames(1, 0.11);  // a little past 0.5 s, whatever the rounding of the summed frames
    EXPECT_FALSE(brain_->isBlending());
    EXPECT_EQ(cameraPosition(), glm::vec3(0, 0, 0));
    EXPECT_FLOAT_EQ(camera_.fieldOfView, 40.0f);
}

TEST_F(VirtualCameras, TheBlendIsHalfWayAtHalfTheBlendTime) {
    brain_->blendTime = 1.0f;
    frames(1);
    menu_.priority = 20;
    // This frame only starts the blend; the two after it add 0.25 s each, giving 0.5 s of 1 s.
    // Half way between x 10 and x 0 is 5.
    frames(1, 0.25);
    frames(2, 0.25);
    EXPECT_NEAR(brain_->blendProgress(), 0.5f, 1e-5f);
    EXPECT_NEAR(cameraPosition().x, 5.0f, 1e-4f);
}

TEST_F(VirtualCameras, TheLiveCameraIsFollowedWhenItMoves) {
    frames(1);
    // The live camera stays the same, so its new place is taken over within one frame, without a
    // blend.
    shop_.transform().localPosition = {3, 4, 5};
    frames(1);
    EXPECT_EQ(cameraPosition(), glm::vec3(3, 4, 5));
}

TEST_F(VirtualCameras, ABlendTimeOfZeroCuts) {
    brain_->blendTime = 0.0f;
    frames(1);
    menu_.priority = 20;
    // With no blend time, the very frame that sees the switch already ends at the menu's place.
    frames(1);
    EXPECT_FALSE(brain_->isBlending());
    EXPECT_EQ(cameraPosition(), glm::vec3(0, 0, 0));
}

TEST_F(VirtualCameras, WithoutALiveOneTheCameraIsLeftWhereItsOwnCodePutsIt) {
    menu_.setEnabled(false);
    shop_.setEnabled(false);
    frames(2);
    EXPECT_EQ(brain_->liveCamera(), nullptr);
    // This is the spawn position, which shows that the brain writes nothing when it has no camera
    // to follow.
    EXPECT_EQ(cameraPosition(), glm::vec3(0, 5, 5));
}

TEST_F(VirtualCameras, WithoutABrainTheMainCameraIsNotDriven) {
    // Both virtual cameras stay enabled, so only the missing brain can explain that the main
    // camera does not move.
    world_.destroy(*brain_);
    frames(2);
    EXPECT_EQ(cameraPosition(), glm::vec3(0, 5, 5));
}

}  // namespace
}  // namespace engine::testing

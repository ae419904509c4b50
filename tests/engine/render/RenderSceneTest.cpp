// What a frame would draw, gathered from the world: only visible renderers on active objects, with their
// transform, offset and tinted colour; see-through ones apart; blob shadows under their objects; the sun.
// Components come and go from what is gathered as they are enabled, disabled, deactivated and destroyed.

#include "RenderTestSupport.h"

#include "engine/render/BlobShadow.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderScene.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace engine::testing {
namespace {

// The tests build a small world, gather it into one scene and compare the resulting draw lists,
// shadows, light and bursts with what was set up. gathered() refills the same scene_ on each call,
// so a reference kept from an earlier call shows the later result. A change made to a component is
// expected in the next gathering without running a frame in between; frames() is called only where
// a destroyed object or component has to be followed into the next frame.
class Gathering : public RenderWorldTest {
protected:
    // The scene is reused rather than made anew, so gathering must replace the earlier lists: the
    // flicker test gathers three times and expects 1, 0 and 1 draws, not a growing count.
    const RenderScene& gathered() {
        scene_.gather(world_);
        return scene_;
    }
    RenderScene scene_;
};

// One renderer passes and five fail, each for a single reason, so a broken condition shows up as a
// second entry in opaque. "Clear" has an alpha of zero and must be in neither list, which is why
// transparent is checked as well.
TEST_F(Gathering, TakesOnlyVisibleEnabledRenderersOnActiveObjects) {
    spawn<MeshRenderer>("Shown");
    spawn<MeshRenderer>("Hidden").visible = false;
    spawn<MeshRenderer>("Disabled").setEnabled(false);
    SceneObject& parent = world_.createObject("Parent");
    spawn<MeshRenderer>("Child", {}, &parent);
    // The child's own flags stay as they were; it drops out only because an object above it is
    // inactive.
    parent.setActive(false);
    spawn<MeshRenderer>("Clear").material.color.a = 0.0f;
    auto& destroyed = spawn<MeshRenderer>("Destroyed");
    // No frame runs after this, so a destroyed object has to be left out at once.
    world_.destroy(destroyed.object());

    const RenderScene& scene = gathered();
    ASSERT_EQ(scene.opaque.size(), 1u);
    EXPECT_EQ(scene.opaque.front().object->name(), "Shown");
    EXPECT_TRUE(scene.transparent.empty());
}

TEST_F(Gathering, FollowsRenderersAsTheyComeAndGoInTheOrderTheyWereEnabled) {
    auto names = [&] {
        std::string out;
        for (const MeshDraw& draw : gathered().opaque) out += draw.object->name();
        return out;
    };
    auto& a = spawn<MeshRenderer>("A");
    auto& b = spawn<MeshRenderer>("B");
    auto& c = spawn<MeshRenderer>("C");
    EXPECT_EQ(names(), "ABC");
    b.object().setActive(false);  // a pooled object given back
    a.setEnabled(false);
    EXPECT_EQ(names(), "C");
    b.object().setActive(true);  // and taken again
    a.setEnabled(true);
    // Whoever returns joins at the end: C stayed, then b came back, then a, which gives CBA and
    // not the order of spawning.
    EXPECT_EQ(names(), "CBA");
    // This destroys the component alone and leaves its object, while the later call for b destroys
    // the whole object; both ways must take the renderer out.
    world_.destroy(c);
    EXPECT_EQ(names(), "BA") << "a renderer destroyed this frame is not drawn in it";
    frames(1);
    EXPECT_EQ(names(), "BA");
    world_.destroy(b.object());
    frames(1);
    EXPECT_EQ(names(), "A");
}

TEST_F(Gathering, AFlickerShowsAndHidesARendererFromOneFrameToTheNext) {
    auto& renderer = spawn<MeshRenderer>("Enemy");
    EXPECT_EQ(gathered().opaque.size(), 1u);
    renderer.visible = false;
    EXPECT_EQ(gathered().opaque.size(), 0u);
    renderer.visible = true;
    EXPECT_EQ(gathered().opaque.size(), 1u);
}

// The product is taken channel by channel: (1, 0.5, 0.2, 1) times (0.5, 1, 1, 1) is (0.5, 0.5,
// 0.2, 1). Its alpha of 1 keeps the car opaque, while the glass with 0.4 goes to the other list.
TEST_F(Gathering, DrawsTheMaterialColourTimesTheTintAndSetsSeeThroughOnesApart) {
    auto& car = spawn<MeshRenderer>("Car");
    car.material.color = {1.0f, 0.5f, 0.2f, 1.0f};
    car.tint = {0.5f, 1.0f, 1.0f, 1.0f};
    auto& glass = spawn<MeshRenderer>("Glass");
    glass.material.color = {1, 1, 1, 0.4f};

    const RenderScene& scene = gathered();
    ASSERT_EQ(scene.opaque.size(), 1u);
    EXPECT_EQ(scene.opaque.front().color, glm::vec4(0.5f, 0.5f, 0.2f, 1.0f));
    ASSERT_EQ(scene.transparent.size(), 1u);
    EXPECT_EQ(scene.transparent.front().object->name(), "Glass");

    // The tint is still set, but black times any tint stays black, and the alpha remains 1, so the
    // car is still the first opaque draw.
    car.material.color = {0, 0, 0, 1};  // the wreck's colour
    EXPECT_EQ(gathered().opaque.front().color, glm::vec4(0, 0, 0, 1));
}

TEST_F(Gathering, PlacesTheMeshByItsObjectsWorldTransformAndItsOffset) {
    SceneObject& body = world_.createObject("Body");
    body.transform().localPosition = {10, 0, 0};
    body.transform().localRotation = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0));
    auto& arm = spawn<MeshRenderer>("Arm", {0, 1, 0}, &body);
    arm.shape = MeshShape::Capsule;
    arm.radius = 0.1f;
    arm.height = 0.6f;
    arm.offset = {0, 0, 1};

    // The draw lives inside scene_, so it must be read before anything is gathered again.
    const MeshDraw& draw = gathered().opaque.front();
    EXPECT_EQ(draw.mesh.shape, MeshShape::Capsule);
    EXPECT_EQ(draw.mesh.height, 0.6f);
    // The mesh's own origin goes through the model matrix. The arm's place (0, 1, 0) lies on the
    // turning axis and is unchanged, the offset (0, 0, 1) becomes (1, 0, 0), and with the body at
    // x = 10 the sum is (11, 1, 0).
    const glm::vec3 centre(draw.model * glm::vec4(0, 0, 0, 1));
    // A quarter turn about y takes the offset along +z to +x.
    EXPECT_NEAR(centre.x, 11.0f, 1e-5f);
    EXPECT_NEAR(centre.y, 1.0f, 1e-5f);
    EXPECT_NEAR(centre.z, 0.0f, 1e-5f);
}

TEST_F(Gathering, PutsBlobShadowsOnTheGroundUnderTheirObjectsFadingWithHeight) {
    auto& standing = spawn<BlobShadow>("Standing", {2, 0, 3});
    standing.size = 1.5f;
    standing.opacity = 0.6f;
    auto& jumping = spawn<BlobShadow>("Jumping", {0, 2, 0});
    jumping.opacity = 0.6f;
    jumping.fadeHeight = 4.0f;
    // This one keeps its default fadeHeight, so the test counts on that default being below the
    // object's height of 5.
    spawn<BlobShadow>("Flying", {0, 5, 0});

    const RenderScene& scene = gathered();
    ASSERT_EQ(scene.shadows.size(), 2u) << "one above its fade height casts none";
    EXPECT_EQ(scene.shadows[0].centre, glm::vec3(2, 0, 3));
    EXPECT_EQ(scene.shadows[0].size, 1.5f);
    EXPECT_FLOAT_EQ(scene.shadows[0].opacity, 0.6f);
    EXPECT_EQ(scene.shadows[1].centre, glm::vec3(0, 0, 0));
    // At height 2 of a fade height of 4 half the opacity is left: 0.6 * (1 - 2 / 4) = 0.3.
    EXPECT_FLOAT_EQ(scene.shadows[1].opacity, 0.3f);
}

TEST_F(Gathering, LightsWithTheFirstEnabledLightOrADefaultSunFromAbove) {
    // This has to come before any light is spawned, or the default would not be used.
    EXPECT_LT(gathered().light.direction.y, -0.5f) << "the default sun shines downwards";
    spawn<Light>("Off").setEnabled(false);
    auto& sun = spawn<Light>("Sun");
    // A quarter turn about x takes +z to -y, so the expected direction means that a light shines
    // along its object's +z.
    sun.transform().localRotation = glm::angleAxis(glm::half_pi<float>(), glm::vec3(1, 0, 0));  // straight down
    sun.intensity = 2.0f;
    sun.color = {1, 1, 1, 1};
    sun.ambientColor = {0, 0, 0, 1};
    // Were this light chosen instead of "Sun", its intensity of 5 would show in the colour, which
    // is expected to be 1 * 2 = 2 in each channel.
    spawn<Light>("Second").intensity = 5.0f;

    const SceneLight& light = gathered().light;
    EXPECT_NEAR(light.direction.y, -1.0f, 1e-5f);
    EXPECT_EQ(light.color, glm::vec3(2.0f));
    EXPECT_EQ(light.ambient, glm::vec3(0.0f));
}

// Both bursts have playOnStart off, so Play() alone makes the difference. No frame runs after it,
// so the particles must exist as soon as it returns.
TEST_F(Gathering, ListsOnlyBurstsWithLivingParticles) {
    auto& idle = spawn<ParticleBurst>("Idle");
    idle.playOnStart = false;
    auto& playing = spawn<ParticleBurst>("Playing");
    playing.playOnStart = false;
    playing.Play();
    const RenderScene& scene = gathered();
    ASSERT_EQ(scene.bursts.size(), 1u);
    EXPECT_EQ(scene.bursts.front(), &playing);
}

}  // namespace
}  // namespace engine::testing

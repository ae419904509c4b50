// The death flicker: a model without renderers removes its unit right after the delay; one with renderers
// blinks for 2 more seconds first.

#include "UnitTestWorld.h"

#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

class UnitAnimatorFlickerTest : public ::testing::Test {
protected:
    UnitTestWorld w;
};

TEST_F(UnitAnimatorFlickerTest, WithoutRenderersTheUnitGoesRightAfterTheDelay) {
    engine::SceneObject& thug = w.spawn("Thug", "Enemy");
    UnitAnimator& model = w.model(thug);
    engine::Handle<engine::SceneObject> unit(&thug);
    model.startRoutine(model.FlickerCoroutine(2.0f));

    w.frames(19, 0.1);
    EXPECT_TRUE(unit) << "still there before the delay is over";
    w.frames(1, 0.1);
    EXPECT_FALSE(unit) << "destroyed at the end of the frame in which the delay ended";
}

TEST_F(UnitAnimatorFlickerTest, WithRenderersTheModelBlinksForTwoSecondsThenTheUnitGoes) {
    engine::SceneObject& thug = w.spawn("Thug", "Enemy");
    UnitAnimator& model = w.model(thug);
    engine::SceneObject& bodyPart = w.spawn("Body", "Untagged", {}, &model.object());
    engine::Handle<engine::MeshRenderer> body(&w.add<engine::MeshRenderer>(bodyPart));
    engine::Handle<engine::SceneObject> unit(&thug);
    model.startRoutine(model.FlickerCoroutine(1.0f));

    w.frames(50, 0.02);  // inside the delay: nothing blinks
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->visible);
    int shownFrames = 0;
    int hiddenFrames = 0;
    for (int frame = 0; frame < 95; ++frame) {  // 1.0 s to 2.9 s
        w.frames(1, 0.02);
        ASSERT_TRUE(unit) << "frame " << frame;
        (body->visible ? shownFrames : hiddenFrames) += 1;
    }
    EXPECT_GT(shownFrames, 10);
    EXPECT_GT(hiddenFrames, 10);
    w.frames(10, 0.02);  // past 3.0 s: the 2-second blink is over
    EXPECT_FALSE(unit);
}

}  // namespace
}  // namespace game::testing

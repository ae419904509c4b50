// The camera effects: a shake lasts time × time seconds and ends at a zero offset; slow motion lasts its real
// duration, a second request starts it over, and the time scale then returns to the game settings' value.

#include "../unit/UnitTestWorld.h"

#include "engine/render/Camera.h"
#include "game/camera/CamShake.h"
#include "game/camera/CamSlowMotionDelay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace game::testing {
namespace {

AnimationCurve flat(float value) { return AnimationCurve{{Keyframe{0.0f, value}, Keyframe{10.0f, value}}}; }

struct ShakeCase {
    const char* name;
    float time;
    float multiplier;
    bool randomize;
};

void PrintTo(const ShakeCase& c, std::ostream* out) { *out << c.name; }

class CamShakeTest : public ::testing::TestWithParam<ShakeCase> {
protected:
    UnitTestWorld w;
};

TEST_P(CamShakeTest, ShakesForTimeSquaredSecondsThenSitsAtZero) {
    const ShakeCase& c = GetParam();
    engine::SceneObject& camera = w.spawn("Main Camera", "MainCamera", {0.0f, 0.0f, 0.0f}, &w.spawn("CameraRig"));
    w.add<engine::Camera>(camera);
    w.add<CamShake>(camera, [&](CamShake& s) {
        s.camShakeX = flat(1.0f);
        s.camShakeY = flat(2.0f);
        s.camShakeZ = flat(3.0f);
        s.time = c.time;
        s.multiplier = c.multiplier;
        s.randomize = c.randomize;
    });
    UnitAnimator& model = w.model(w.spawn("Hero", "Player"));

    model.object().sendMessage("CamShake", 0.3f);  // the animation event, through the main camera

    const double lasts = static_cast<double>(c.time) * c.time;
    const int framesBeforeEnd = static_cast<int>((lasts - 0.03) / 0.01);
    const float scale = 0.3f * c.multiplier;
    w.frames(framesBeforeEnd, 0.01);
    const glm::vec3 offset = camera.transform().localPosition;
    EXPECT_NEAR(std::abs(offset.x), 1.0f * scale, 1e-5f);
    EXPECT_NEAR(std::abs(offset.y), 2.0f * scale, 1e-5f);
    EXPECT_NEAR(std::abs(offset.z), 3.0f * scale, 1e-5f);
    if (!c.randomize) {
        EXPECT_GT(std::min({offset.x, offset.y, offset.z}), 0.0f);
    }

    w.frames(7, 0.01);  // 0.04 s past the end, still well short of `time` seconds
    EXPECT_EQ(camera.transform().localPosition, glm::vec3(0.0f));
}

INSTANTIATE_TEST_SUITE_P(Cases, CamShakeTest,
                         ::testing::Values(ShakeCase{"DefaultQuarterSecond", 0.5f, 1.0f, false},
                                           ShakeCase{"LongerTimeLastsItsSquare", 0.8f, 2.0f, false},
                                           ShakeCase{"RandomizedSigns", 0.5f, 1.0f, true}),
                         CaseName());

TEST(CamShakeCurveTest, KeysOutOfOrderAreReportedAndSorted) {
    UnitTestWorld w;
    CamShake& shake = w.add<CamShake>(w.spawn("Main Camera"), [](CamShake& s) {
        s.camShakeY = AnimationCurve{{Keyframe{0.2f, 1.0f}, Keyframe{0.0f, 0.0f}}};
    });

    EXPECT_EQ(w.log.countContaining("the keys of camShakeY are not in time order"), 1u);
    EXPECT_FLOAT_EQ(shake.camShakeY.evaluate(0.1f), 0.5f);
}

struct SlowMotionCase {
    const char* name;
    std::optional<std::string> settings;  // the "GameSettings" asset, if any
    float normalScale;
};

void PrintTo(const SlowMotionCase& c, std::ostream* out) { *out << c.name; }

class CamSlowMotionTest : public ::testing::TestWithParam<SlowMotionCase> {
protected:
    CamSlowMotionDelay& slowMotion() {
        if (GetParam().settings) w.content.write("assets/GameSettings.json", *GetParam().settings);
        return w.add<CamSlowMotionDelay>(w.spawn("Main Camera", "MainCamera"));
    }
    float timeScale() const { return w.world.time().timeScale(); }

    UnitTestWorld w;
};

TEST_P(CamSlowMotionTest, LastsItsRealDurationThenRestoresTheSettingsTimeScale) {
    CamSlowMotionDelay& delay = slowMotion();

    delay.StartSlowMotionDelay(1.0f);
    EXPECT_FLOAT_EQ(timeScale(), 0.2f);
    w.frames(19, 0.05);  // 0.95 real seconds, under 0.2 s of game time
    EXPECT_FLOAT_EQ(timeScale(), 0.2f);
    w.frames(2, 0.05);
    EXPECT_FLOAT_EQ(timeScale(), GetParam().normalScale);
}

TEST_P(CamSlowMotionTest, ASecondRequestStartsTheFullDurationOver) {
    CamSlowMotionDelay& delay = slowMotion();

    delay.StartSlowMotionDelay(1.0f);
    w.frames(18, 0.05);  // 0.9 s: 0.1 s before the first would end
    delay.StartSlowMotionDelay(1.0f);
    for (int frame = 0; frame < 19; ++frame) {  // up to 1.85 s: the first one's end passes unnoticed
        w.frames(1, 0.05);
        ASSERT_FLOAT_EQ(timeScale(), 0.2f) << "frame " << frame;
    }
    w.frames(2, 0.05);  // 1.95 s: past the second one's end
    EXPECT_FLOAT_EQ(timeScale(), GetParam().normalScale);
}

INSTANTIATE_TEST_SUITE_P(Cases, CamSlowMotionTest,
                         ::testing::Values(SlowMotionCase{"WithoutSettingsBackToOne", std::nullopt, 1.0f},
                                           SlowMotionCase{"BackToTheSettingsValue",
                                                          R"({"type": "GameSettings", "timeScale": 0.75})", 0.75f}),
                         CaseName());

// The only test here whose camera lacks its effects: the warning comes once per run, not once per hit.
TEST(CameraEffectsTest, AShakeWithNoReceiverIsAWarningOnce) {
    UnitTestWorld w;
    w.add<engine::Camera>(w.spawn("Main Camera", "MainCamera"));
    UnitAnimator& model = w.model(w.spawn("Hero", "Player"));

    model.CamShake(0.1f);
    model.CamShake(0.3f);

    EXPECT_EQ(w.log.countContaining("has no CamShake"), 1u);
}

}  // namespace
}  // namespace game::testing

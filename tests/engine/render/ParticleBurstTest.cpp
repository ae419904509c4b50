// Particle bursts: how many particles a burst launches, how they move, fade and die, the ready-made looks,
// and the object that removes itself once its burst is over.

#include "RenderTestSupport.h"

#include "engine/render/ParticleBurst.h"

namespace engine::testing {
namespace {

// Steps a test world frame by frame and checks a burst's live particles against values worked out
// by hand. Tests build their component through burst(), mostly from steady(), whose particles
// share one lifetime and one speed so that the frame counts are exact. A frame is a sixtieth of a
// second, so the half-second life lasts about 30 frames. Most tests run one frame before calling
// Play, while the preset cases instead let the component wake with its object and launch by
// itself.
class Bursts : public RenderWorldTest {
protected:
    // playOnStart is set after the component is added and still counts, because the launch waits
    // for the first frame. The position is off the origin so that particles launched from the
    // wrong place would show.
    ParticleBurst& burst(ParticleSettings settings, bool playOnStart = false) {
        SceneObject& object = world_.createObject("Burst");
        object.transform().localPosition = {1, 2, 3};
        auto* b = object.addComponent<ParticleBurst>();
        b->settings = settings;
        b->playOnStart = playOnStart;
        return *b;
    }

    static ParticleSettings steady() {
        ParticleSettings s;
        s.count = 8;
        s.lifetime = 0.5f;
        s.lifetimeJitter = 0.0f;
        s.speedJitter = 0.0f;
        return s;
    }
};

TEST_F(Bursts, PlayLaunchesCountParticlesFromTheObjectThatDieAfterTheirLifetime) {
    auto& b = burst(steady());
    frames(1);
    EXPECT_FALSE(b.isPlaying());
    b.Play();
    ASSERT_EQ(b.particles().size(), 8u);
    for (const auto& p : b.particles()) EXPECT_EQ(p.position, glm::vec3(1, 2, 3));
    // 29 frames fall just short of the 0.5 s life and 31 (0.517 s) just past it; stopping at
    // exactly 30 would leave the result to rounding.
    frames(29);  // 0.483 s
    EXPECT_EQ(b.particles().size(), 8u);
    frames(2);
    EXPECT_EQ(b.particles().size(), 0u);
    EXPECT_FALSE(b.isPlaying());
}

TEST_F(Bursts, PlaysOnStartWhenAskedAndASecondPlayAddsToTheFirst) {
    auto& b = burst(steady(), true);
    frames(1);
    EXPECT_EQ(b.particles().size(), 8u);
    b.Play();
    EXPECT_EQ(b.particles().size(), 16u);
}

TEST_F(Bursts, ParticlesFlyAtTheirSpeedInsideTheConeAndFall) {
    ParticleSettings s = steady();
    s.speed = 4.0f;
    s.direction = {1, 0, 0};
    s.spreadAngle = 10.0f;
    s.gravity = 10.0f;
    auto& b = burst(s);
    frames(1);
    b.Play();
    for (const auto& p : b.particles()) {
        EXPECT_NEAR(glm::length(p.velocity), 4.0f, 1e-4f);
        // The dot product of two unit vectors is the cosine of their angle, so staying within 10
        // degrees means at least about 0.985.
        EXPECT_GE(glm::dot(glm::normalize(p.velocity), glm::vec3(1, 0, 0)), std::cos(glm::radians(10.0f)) - 1e-5f);
    }
    // Taken before the frames run, since each particle's direction within the cone varies; gravity
    // then removes 10 × 0.1 = 1 from it.
    const float startY = b.particles().front().velocity.y;
    frames(6);  // 0.1 s
    const auto& p = b.particles().front();
    EXPECT_NEAR(p.velocity.y, startY - 1.0f, 1e-3f);
    // Even at the cone's edge the speed along x is about 3.94, which carries a particle from 1 to
    // about 1.39.
    EXPECT_GT(p.position.x, 1.3f);
}

TEST_F(Bursts, ColourRunsFromStartToEndOverTheLife) {
    ParticleSettings s = steady();
    s.startColor = {1, 0, 0, 1};
    s.endColor = {0, 0, 1, 0};
    auto& b = burst(s);
    frames(1);
    b.Play();
    EXPECT_EQ(b.colorOf(b.particles().front()), glm::vec4(1, 0, 0, 1));
    frames(15);  // half of 0.5 s
    const glm::vec4 half = b.colorOf(b.particles().front());
    EXPECT_NEAR(half.r, 0.5f, 1e-3f);
    EXPECT_NEAR(half.b, 0.5f, 1e-3f);
    EXPECT_NEAR(half.a, 0.5f, 1e-3f);
}

TEST_F(Bursts, StandStillWhileTheGameIsPaused) {
    auto& b = burst(steady());
    frames(1);
    b.Play();
    world_.time().setTimeScale(0.0f);
    // Two seconds at normal speed, four times the lifetime.
    frames(120);
    EXPECT_EQ(b.particles().size(), 8u);
    EXPECT_EQ(b.particles().front().age, 0.0f);
}

TEST_F(Bursts, NeverHoldMoreThanTheCap) {
    ParticleSettings s = steady();
    s.count = 1500;
    auto& b = burst(s);
    frames(1);
    b.Play();
    b.Play();
    // The two plays ask for 3000 in all, so this holds only while the cap is no higher than that.
    EXPECT_EQ(b.particles().size(), ParticleBurst::MaxParticles);
}

TEST_F(Bursts, RemoveTheirObjectOnceDoneWhenAsked) {
    auto& b = burst(steady(), true);
    b.destroyWhenDone = true;
    // The handle turns false when the object is destroyed; b must not be used after that.
    Handle<SceneObject> object(&b.object());
    frames(20);
    EXPECT_TRUE(object);
    frames(20);
    EXPECT_FALSE(object);
}

// Having no particles does not count as done until a burst has been launched.
TEST_F(Bursts, AnUnplayedBurstIsNotRemoved) {
    auto& b = burst(steady());
    b.destroyWhenDone = true;
    Handle<SceneObject> object(&b.object());
    frames(10);
    EXPECT_TRUE(object);
}

struct PresetCase {
    const char* name;
    ParticlePreset preset;
};

void PrintTo(const PresetCase& c, std::ostream* out) { *out << c.name; }

// Bursts already brings in the test base class, so only the parameter interface is added.
class Presets : public Bursts, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(Presets, ReplaceTheSettingsWhenTheBurstAwakesAndDieOutWithinTheirLifetime) {
    SceneObject& object = world_.createObject("Effect", nullptr);
    // Set before the component awakes, as a content file does: added to an inactive object.
    object.setActive(false);
    auto* b = object.addComponent<ParticleBurst>();
    b->preset = GetParam().preset;
    // A marker the preset must overwrite as soon as the object becomes active, before any frame
    // runs.
    b->settings.count = 1;
    object.setActive(true);
    const ParticleSettings expected = presetSettings(GetParam().preset);
    EXPECT_EQ(b->settings.count, expected.count);
    EXPECT_EQ(b->settings.lifetime, expected.lifetime);
    frames(1);
    EXPECT_EQ(b->particles().size(), static_cast<std::size_t>(expected.count));
    // The cast drops any part frame, and the two extra frames make up for that and for rounding.
    frames(static_cast<int>(expected.lifetime * 60.0f) + 2);
    EXPECT_FALSE(b->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(ParticleBurst, Presets,
                         ::testing::Values(PresetCase{"hit", ParticlePreset::Hit},
                                           PresetCase{"dust", ParticlePreset::Dust},
                                           PresetCase{"confetti", ParticlePreset::Confetti}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ParticlePresets, DifferFromEachOtherAndFromTheDefaults) {
    const ParticleSettings custom = presetSettings(ParticlePreset::Custom), hit = presetSettings(ParticlePreset::Hit),
                           dust = presetSettings(ParticlePreset::Dust),
                           confetti = presetSettings(ParticlePreset::Confetti);
    EXPECT_NE(hit.startColor, custom.startColor);
    EXPECT_NE(dust.size, hit.size);
    EXPECT_TRUE(confetti.randomHue);
    EXPECT_TRUE(confetti.square);
    EXPECT_FALSE(hit.square);
}

}  // namespace
}  // namespace engine::testing

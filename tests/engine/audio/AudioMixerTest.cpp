/*
 * Checks how volumes in decibels become the gains a mixer group is heard at. Levels go in through
 * setFloat, are held within the mixer's limits, and come back as decibels from getFloat or as
 * linear factors from gain. Unknown names are treated differently by the two: getFloat returns no
 * value, while gain falls back to Master.
 */
#include "AudioTestSupport.h"

#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(AudioMixerTest, DecibelsToGain) {
    struct Case {
        float decibels;
        float gain;
    };
    // The gain is 10^(dB/20), so -20 gives 0.1. At -80 the formula would still give 0.0001, but
    // from there down the result is cut to 0.
    const Case cases[] = {
        {0.0f, 1.0f},     {-6.0206f, 0.5f}, {-20.0f, 0.1f},  {20.0f, 10.0f},
        {-40.0f, 0.01f},  {-79.9f, 1.0116e-4f}, {-80.0f, 0.0f}, {-200.0f, 0.0f},
        {-std::numeric_limits<float>::infinity(), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decibels);
        // The tolerance scales with the gain, so silent cases must be exactly 0.
        EXPECT_NEAR(AudioMixer::decibelsToGain(c.decibels), c.gain, c.gain * 1e-3f);
    }
}

TEST(AudioMixerTest, AGroupSoundsAtTheProductOfItsChain) {
    AudioMixer mixer;
    EXPECT_FLOAT_EQ(mixer.gain("Music"), 1.0f);
    ASSERT_TRUE(mixer.setFloat("Music", -20.0f));
    ASSERT_TRUE(mixer.setFloat("SFX", -6.0206f));
    EXPECT_NEAR(mixer.gain("Music"), 0.1f, 1e-5f);
    EXPECT_NEAR(mixer.gain("SFX"), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(mixer.gain("Master"), 1.0f);
    EXPECT_FLOAT_EQ(mixer.gain("NoSuchGroup"), 1.0f);  // heard as Master
    EXPECT_FALSE(mixer.hasGroup("NoSuchGroup"));
    EXPECT_EQ(mixer.getFloat("Music"), -20.0f);
}

TEST(AudioMixerTest, ParametersAreClampedAndUnknownOnesRefused) {
    testing::LogCapture log;
    AudioMixer mixer;
    EXPECT_TRUE(mixer.setFloat("Music", -std::numeric_limits<float>::infinity()));
    EXPECT_EQ(mixer.getFloat("Music"), AudioMixer::SilentDecibels);
    EXPECT_FLOAT_EQ(mixer.gain("Music"), 0.0f);
    EXPECT_TRUE(mixer.setFloat("SFX", 50.0f));
    EXPECT_EQ(mixer.getFloat("SFX"), AudioMixer::LoudestDecibels);

    EXPECT_FALSE(mixer.setFloat("SFX", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(mixer.getFloat("SFX"), AudioMixer::LoudestDecibels);
    EXPECT_FALSE(mixer.setFloat("Voices", 0.0f));
    EXPECT_FALSE(mixer.getFloat("Voices").has_value());
    EXPECT_FALSE(mixer.getFloat("Master").has_value());  // a group, but not an exposed parameter
    EXPECT_EQ(log.countContaining("Voices"), 1u);
    // Four refused calls leave two lines, and only one names Voices although it was both set and
    // read.
    EXPECT_EQ(log.lines.size(), 2u);
}

}  // namespace
}  // namespace engine

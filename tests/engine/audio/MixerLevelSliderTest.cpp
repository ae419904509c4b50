// A slider's 0..1 value becomes a mixer level in decibels on a volume curve, through the operation a slider's
// binding calls by name; a parameter the mixer lacks, or a world without audio, is an error that names the
// object and changes nothing.

#include "AudioTestSupport.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerLevelSlider.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

// Checks the step from slider value to decibels by itself, then a slider component in a world with
// a mixer, and last one in a world without. The component reads its parameter's level when it
// starts, and SetLevel writes a new level to the mixer and keeps it in decibels. No sound is
// played, so the device here only has to exist for the audio system.
class SilentDevice final : public AudioDevice {
public:
    SilentDevice() : AudioDevice(AudioBackend::Null) {}
    bool isOpen() const override { return true; }
    VoiceId startVoice(const AudioClip&, const VoiceSettings&, float) override { return 1; }
    void updateVoice(VoiceId, const VoiceSettings&) override {}
    void stopVoice(VoiceId) override {}
    void releaseVoice(VoiceId) override {}
    void setListener(glm::vec3, glm::vec3, glm::vec3) override {}
};

TEST(MixerLevelSliderTest, ASliderValueBecomesDecibelsOnAVolumeCurve) {
    struct Case {
        float value;
        float decibels;
    };
    // The curve is 20 * log10(value): 0.5 gives -6.0206 and 0.01 gives -40. It reaches the floor
    // of -80 at 0.0001; smaller, zero and negative values stay there, as does NaN. Values above 1
    // stay at 0 dB, so a slider can't amplify.
    const Case cases[] = {
        {1.0f, 0.0f},    {0.5f, -6.0206f},  {0.1f, -20.0f},   {0.01f, -40.0f},
        {0.0f, -80.0f},  {0.0001f, -80.0f}, {1e-6f, -80.0f},  {1.5f, 0.0f},
        {-0.5f, -80.0f}, {std::numeric_limits<float>::quiet_NaN(), -80.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_NEAR(MixerLevelSlider::decibelsOf(c.value), c.decibels, 1e-3f);
    }
}

class MixerLevelSliderWorld : public ::testing::Test {
protected:
    MixerLevelSlider& makeSlider(const std::string& parameter) {
        auto* slider = world.createObject("Volume").addComponent<MixerLevelSlider>();
        // Has to be set before the frame below, because the slider looks up its parameter when it
        // starts.
        slider->parameter = parameter;
        world.frame(1.0 / 60.0);  // it starts
        return *slider;
    }

    testing::LogCapture log;
    SilentDevice device;
    World world;
    AudioSystem audio{world, device};
};

TEST_F(MixerLevelSliderWorld, SetsItsParameterAndReadsTheLevelBack) {
    // Set before the slider exists, so that the slider has a level other than 0 dB to pick up.
    ASSERT_TRUE(audio.mixer().setFloat("Music", -12.0f));
    MixerLevelSlider& music = makeSlider("Music");
    EXPECT_FLOAT_EQ(music.decibels, -12.0f);  // where the mixer stood when it started

    ASSERT_TRUE(music.callOperation("SetLevel", 0.5f));  // as a slider's binding calls it
    EXPECT_NEAR(*audio.mixer().getFloat("Music"), -6.0206f, 1e-3f);
    EXPECT_FLOAT_EQ(music.decibels, *audio.mixer().getFloat("Music"));
    // The other group keeps its level; only the named parameter moves.
    EXPECT_FLOAT_EQ(*audio.mixer().getFloat("SFX"), 0.0f);

    music.SetLevel(0.0f);
    EXPECT_FLOAT_EQ(music.decibels, AudioMixer::SilentDecibels);
    EXPECT_FLOAT_EQ(audio.mixer().gain("Music"), 0.0f);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(MixerLevelSliderWorld, AParameterTheMixerLacksIsReportedAndChangesNothing) {
    MixerLevelSlider& voices = makeSlider("Voices");
    // The error is already there before SetLevel is called: it comes from the start inside
    // makeSlider.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("/Volume"), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find("\"Voices\""), std::string::npos) << log.errors[0];
    voices.SetLevel(0.1f);
    EXPECT_FLOAT_EQ(*audio.mixer().getFloat("Music"), 0.0f);
    EXPECT_FLOAT_EQ(*audio.mixer().getFloat("SFX"), 0.0f);
}

TEST(MixerLevelSliderWithoutAudio, ReportsThatThereIsNoMixer) {
    testing::LogCapture log;
    // This world has no audio system and runs no frame, so the slider has not started and the
    // error comes from SetLevel.
    World world;
    auto* slider = world.createObject("Volume").addComponent<MixerLevelSlider>();
    slider->SetLevel(0.5f);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("no audio system"), std::string::npos) << log.errors[0];
    // The level stays at 0 and doesn't take the -6.02 dB that 0.5 would give, since no mixer
    // accepted it.
    EXPECT_FLOAT_EQ(slider->decibels, 0.0f);
}

}  // namespace
}  // namespace engine

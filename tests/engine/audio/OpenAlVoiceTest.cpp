// A voice's settings reach its OpenAL source: the device sends only what changed since the last update, so a
// change of one setting must not lose the others, and a source used again for a new voice gets everything anew.

#include "AudioTestSupport.h"

#include "engine/audio/AudioClipCache.h"
#include "engine/audio/OpenAlDevice.h"

#include <AL/al.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

struct SourceState {
    float gain, pitch, rolloff, referenceDistance, maxDistance;
    int looping, relative;
    glm::vec3 position;
};

SourceState read(unsigned source) {
    SourceState s{};
    alGetSourcef(source, AL_GAIN, &s.gain);
    alGetSourcef(source, AL_PITCH, &s.pitch);
    alGetSourcef(source, AL_ROLLOFF_FACTOR, &s.rolloff);
    alGetSourcef(source, AL_REFERENCE_DISTANCE, &s.referenceDistance);
    alGetSourcef(source, AL_MAX_DISTANCE, &s.maxDistance);
    alGetSourcei(source, AL_LOOPING, &s.looping);
    alGetSourcei(source, AL_SOURCE_RELATIVE, &s.relative);
    alGetSource3f(source, AL_POSITION, &s.position.x, &s.position.y, &s.position.z);
    return s;
}

// What OpenAL should hold for these settings (positions in OpenAL's space, z flipped).
void expectGiven(unsigned source, const VoiceSettings& settings, const std::string& when) {
    const SourceState s = read(source);
    EXPECT_FLOAT_EQ(s.gain, settings.gain) << when;
    EXPECT_FLOAT_EQ(s.pitch, settings.pitch) << when;
    EXPECT_EQ(s.looping, settings.loop ? AL_TRUE : AL_FALSE) << when;
    EXPECT_EQ(s.relative, settings.positional ? AL_FALSE : AL_TRUE) << when;
    EXPECT_FLOAT_EQ(s.rolloff, settings.positional ? 1.0f : 0.0f) << when;
    if (settings.positional) {
        EXPECT_EQ(s.position, glm::vec3(settings.position.x, settings.position.y, -settings.position.z)) << when;
        EXPECT_FLOAT_EQ(s.referenceDistance, settings.minDistance) << when;
        EXPECT_FLOAT_EQ(s.maxDistance, settings.maxDistance) << when;
    } else {
        EXPECT_EQ(s.position, glm::vec3(0.0f)) << when;
    }
}

TEST(OpenAlVoiceTest, EveryUpdateLeavesTheSourceWithAllTheVoicesSettings) {
    testing::TempContent content;
    content.addClip("Tone", 2.0);
    const std::unique_ptr<AudioDevice> opened = AudioDevice::open(AudioBackend::Null);
    auto* device = dynamic_cast<OpenAlDevice*>(opened.get());
    ASSERT_NE(device, nullptr) << "OpenAL Soft's null backend did not open";
    const AudioClip* clip = AudioClipCache::find(content.dir(), "Tone");
    ASSERT_NE(clip, nullptr);

    VoiceSettings settings;
    settings.positional = true;
    settings.position = {1.0f, 2.0f, 3.0f};
    settings.minDistance = 2.0f;
    settings.maxDistance = 40.0f;
    const AudioDevice::VoiceId voice = device->startVoice(*clip, settings, 0.0f);
    const unsigned source = device->sourceOf(voice);
    ASSERT_NE(source, 0u);
    expectGiven(source, settings, "started");

    // One change at a time, each on top of the last; then several together.
    const struct Step {
        const char* what;
        void (*change)(VoiceSettings&);
    } steps[] = {
        {"gain", [](VoiceSettings& v) { v.gain = 0.25f; }},
        {"position", [](VoiceSettings& v) { v.position = {-4.0f, 0.5f, 7.0f}; }},
        {"nothing", [](VoiceSettings&) {}},
        {"flat", [](VoiceSettings& v) { v.positional = false; }},
        {"flat, moved", [](VoiceSettings& v) { v.position = {9.0f, 9.0f, 9.0f}; }},
        {"positional again", [](VoiceSettings& v) { v.positional = true; }},
        {"distances", [](VoiceSettings& v) { v.minDistance = 5.0f; v.maxDistance = 10.0f; }},
        {"pitch and loop", [](VoiceSettings& v) { v.pitch = 1.5f; v.loop = true; }},
    };
    for (const Step& step : steps) {
        step.change(settings);
        device->updateVoice(voice, settings);
        expectGiven(source, settings, step.what);
    }

    // The source goes back to the pool and plays the next voice: flat, at full volume, not looping.
    device->stopVoice(voice);
    const VoiceSettings flat;
    const AudioDevice::VoiceId next = device->startVoice(*clip, flat, 0.0f);
    ASSERT_EQ(device->sourceOf(next), source) << "the freed source is taken again";
    expectGiven(source, flat, "a new voice on the same source");
}

}  // namespace
}  // namespace engine

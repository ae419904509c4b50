// What the audio system hands the device each frame, seen through a device that records its calls.

#include "AudioTestSupport.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <map>

namespace engine {
namespace {

// Puts a recording device under the audio system and checks which calls reach it as the world runs
// frames. A play on a source waits until the next frame, when the system starts a device voice;
// later frames update that voice until it is released after playing out or stopped when cut short.
// The recorder keeps a voice after its end and only changes its state, so tests can still look at
// it. An update, stop or release for an id that was not started throws from the map's at().
class RecordingDevice final : public AudioDevice {
public:
    struct Voice {
        std::string clip;
        VoiceSettings settings;
        float offset;
        enum class State { Playing, Cut, Released } state = State::Playing;
    };

    RecordingDevice() : AudioDevice(AudioBackend::Null) {}
    bool isOpen() const override { return true; }
    VoiceId startVoice(const AudioClip& clip, const VoiceSettings& settings, float offset) override {
        // The state is left out and so begins as Playing.
        voices[next] = {clip.name(), settings, offset};
        return next++;
    }
    void updateVoice(VoiceId id, const VoiceSettings& settings) override { voices.at(id).settings = settings; }
    void stopVoice(VoiceId id) override { voices.at(id).state = Voice::State::Cut; }
    void releaseVoice(VoiceId id) override { voices.at(id).state = Voice::State::Released; }
    void setListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up) override {
        listener = {position, forward, up};
    }

    std::map<VoiceId, Voice> voices;
    // Ids begin at 1 because a returned 0 tells the system that no voice could be started, as the
    // full device further down does.
    VoiceId next = 1;
    struct {
        glm::vec3 position{0.0f}, forward{0.0f}, up{0.0f};
    } listener;
};

class AudioSystemTest : public ::testing::Test {
protected:
    AudioSystemTest() { content.addClip("Quarter", 0.25); }

    AudioSource& makeSource(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& object = world.createObject(name, parent);
        auto* source = object.addComponent<AudioSource>();
        source->clip = "Quarter";
        return *source;
    }
    // The reference points into the map, so it also shows settings that arrive in later frames.
    const RecordingDevice::Voice& onlyVoice() const {
        EXPECT_EQ(device.voices.size(), 1u);
        return device.voices.begin()->second;
    }

    testing::TempContent content;
    RecordingDevice device;
    World world{content.dir()};
    // Declared last so that it is destroyed while the world and the device it refers to still
    // exist.
    AudioSystem audio{world, device};
};

TEST_F(AudioSystemTest, APlayReachesTheDeviceAtTheNextUpdateWithTheSettingsTheSourceHasThen) {
    AudioSource& source = makeSource("Source");
    source.mixerGroup = "SFX";
    source.playOneShot("Quarter", 0.5f);
    source.volume = 0.8f;  // set after the call, as the game's flat effects do
    // -6.0206 dB is a factor of 10^(-6.0206/20), about 0.5, so the gain expected below is 0.8
    // (source) * 0.5 (one-shot) * 0.5 (group) = 0.2.
    ASSERT_TRUE(audio.mixer().setFloat("SFX", -6.0206f));
    EXPECT_TRUE(device.voices.empty());
    world.frame(0.05);
    const auto& voice = onlyVoice();
    EXPECT_EQ(voice.clip, "Quarter");
    EXPECT_NEAR(voice.settings.gain, 0.8f * 0.5f * 0.5f, 1e-4f);
    EXPECT_FALSE(voice.settings.positional);
    EXPECT_FALSE(voice.settings.loop);
    EXPECT_NEAR(voice.offset, 0.05f, 1e-6f);  // the frame's real time had passed since the call

    // By the plain formula the lowest level of -80 dB would still leave a gain of 0.0001; the
    // mixer has to give zero itself, also for a voice already playing.
    ASSERT_TRUE(audio.mixer().setFloat("SFX", AudioMixer::SilentDecibels));
    world.frame(0.05);
    EXPECT_FLOAT_EQ(onlyVoice().settings.gain, 0.0f);
}

TEST_F(AudioSystemTest, PositionalSourcesFollowTheirObjectAndTheListenerFollowsItsObject) {
    SceneObject& camera = world.createObject("Camera");
    camera.addComponent<AudioListener>();
    camera.transform().setPosition({0.0f, 2.0f, 10.0f});
    // Half a turn about the y axis makes the listener face -z, while up stays +y.
    camera.transform().localRotation = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
    SceneObject& carrier = world.createObject("Carrier");
    // The source sits on a child object, so its position has to come through the parent and not
    // from its own transform alone.
    AudioSource& source = makeSource("Sound", &carrier);
    source.spatialBlend = 1.0f;
    source.minDistance = 4.0f;
    source.loop = true;
    source.play();
    world.frame(0.05);
    EXPECT_TRUE(onlyVoice().settings.positional);
    EXPECT_TRUE(onlyVoice().settings.loop);
    EXPECT_FLOAT_EQ(onlyVoice().settings.minDistance, 4.0f);
    EXPECT_EQ(device.listener.position, glm::vec3(0.0f, 2.0f, 10.0f));
    EXPECT_NEAR(device.listener.forward.z, -1.0f, 1e-6f);
    EXPECT_NEAR(device.listener.up.y, 1.0f, 1e-6f);

    // Only the carrier moves. The child has no offset of its own, so its voice must arrive at
    // exactly this point in the next frame.
    carrier.transform().setPosition({3.0f, 0.0f, -1.0f});
    camera.transform().setPosition({1.0f, 1.0f, 1.0f});
    world.frame(0.05);
    EXPECT_EQ(onlyVoice().settings.position, glm::vec3(3.0f, 0.0f, -1.0f));
    EXPECT_EQ(device.listener.position, glm::vec3(1.0f, 1.0f, 1.0f));
}

TEST_F(AudioSystemTest, PlayedOutVoicesAreReleasedAndStoppedOrDestroyedOnesCut) {
    using State = RecordingDevice::Voice::State;
    AudioSource& ending = makeSource("Ending");
    AudioSource& stopped = makeSource("Stopped");
    AudioSource& destroyed = makeSource("Destroyed");
    // The plays are made in this order, and the device numbers its voices as they start: 1 is
    // ending, 2 stopped, 3 destroyed.
    for (AudioSource* source : {&ending, &stopped, &destroyed}) source->play();
    world.frame(0.1);
    ASSERT_EQ(device.voices.size(), 3u);
    stopped.stop();
    world.destroy(destroyed.object());
    // At 0.2 s the 0.25 s clip has not run out, so voice 1 still plays while the other two have
    // been cut before their end.
    world.frame(0.1);
    EXPECT_EQ(device.voices.at(2).state, State::Cut);
    EXPECT_EQ(device.voices.at(3).state, State::Cut);
    EXPECT_EQ(device.voices.at(1).state, State::Playing);
    world.frame(0.1);  // 0.3 s: the 0.25 s clip has played out
    EXPECT_EQ(device.voices.at(1).state, State::Released);
    // Still three: no voice was started a second time after its end.
    EXPECT_EQ(device.voices.size(), 3u);
}

TEST_F(AudioSystemTest, AVoiceThatFoundNoFreeDeviceVoiceStartsLaterAtItsPlace) {
    // Refuses voices by returning 0 while busy, and notes the offset of each attempt, so the test
    // sees both how often and from where the system tries to start.
    class FullDevice final : public AudioDevice {
    public:
        FullDevice() : AudioDevice(AudioBackend::Null) {}
        bool isOpen() const override { return true; }
        VoiceId startVoice(const AudioClip&, const VoiceSettings&, float offset) override {
            offsets.push_back(offset);
            return busy ? 0 : 1;
        }
        void updateVoice(VoiceId, const VoiceSettings&) override {}
        void stopVoice(VoiceId) override {}
        void releaseVoice(VoiceId) override {}
        void setListener(glm::vec3, glm::vec3, glm::vec3) override {}
        std::vector<float> offsets;
        bool busy = true;
    } full;
    World other{content.dir()};
    AudioSystem otherAudio{other, full};
    SceneObject& object = other.createObject("Source");
    auto* source = object.addComponent<AudioSource>();
    source->clip = "Quarter";
    source->play();
    other.frame(0.05);
    full.busy = false;
    other.frame(0.05);
    // At 0.15 s the clip is still running; a system that had not kept the id it was given would
    // try to start the voice again here.
    other.frame(0.05);
    ASSERT_EQ(full.offsets.size(), 2u);  // tried once while full, started once, then only updated
    // Two frames of 0.05 s have passed since the play, so the late voice joins at 0.1 s and not at
    // the clip's beginning.
    EXPECT_NEAR(full.offsets[1], 0.1f, 1e-6f);
}

TEST_F(AudioSystemTest, ASecondSystemForTheSameWorldIsRefused) {
    EXPECT_THROW({ AudioSystem second(world, device); }, std::logic_error);
    // The refused second system must not have displaced the first one's registration.
    EXPECT_EQ(AudioSystem::of(world), &audio);
}

}  // namespace
}  // namespace engine

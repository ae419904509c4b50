// Opening the sound output. The sound really reaches OpenAL Soft: a tone played through its wave backend is found
// in the file it writes, on the side of the listener it was played on. OpenAL Soft picks its backend once per
// process, so the wave test comes first in this file (and so in the suite), and ctest runs it on its own.

#include "AudioTestSupport.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WaveReader.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace engine {
namespace {

double rms(const PcmSound& sound, int channel) {
    double sum = 0.0;
    const std::size_t frames = sound.frameCount();
    for (std::size_t i = 0; i < frames; ++i) {
        const auto at = i * static_cast<std::size_t>(sound.channels) + static_cast<std::size_t>(channel);
        const double s = sound.samples[at];
        sum += s * s;
    }
    return frames ? std::sqrt(sum / static_cast<double>(frames)) : 0.0;
}

TEST(AudioDeviceTest, APositionalToneOnTheListenersRightIsWrittenToTheRightChannel) {
    testing::TempContent content;
    content.addClip("Tone", 0.6);
    const std::filesystem::path wave = content.dir() / "out.wav";
    {
        testing::LogCapture log;
        std::unique_ptr<AudioDevice> device = AudioDevice::open(AudioBackend::Wave, wave);
        if (!device->isOpen()) {
            // OpenAL Soft chooses its backend once per process; run this test on its own (ctest does) to hear it.
            GTEST_SKIP() << "OpenAL Soft could not open its wave backend here: "
                         << (log.errors.empty() ? std::string("no reason given") : log.errors.front());
        }
        World world{content.dir()};
        AudioSystem audio{world, *device};
        world.createObject("Listener").addComponent<AudioListener>();  // at the origin, facing +z: +x is right
        SceneObject& emitter = world.createObject("Emitter");
        emitter.transform().setPosition({3.0f, 0.0f, 0.0f});
        auto* source = emitter.addComponent<AudioSource>();
        source->spatialBlend = 1.0f;
        source->playOneShot("Tone");
        // The wave writer mixes in real time on its own thread: give it the tone's length and a little more.
        for (int frame = 0; frame < 45 && !::testing::Test::HasFailure(); ++frame) {
            world.frame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    }  // closing the device completes the file

    const PcmSound written = readWaveFile(wave);
    ASSERT_EQ(written.channels, 2);
    ASSERT_GT(written.lengthSeconds(), 0.3);
    const double left = rms(written, 0);
    const double right = rms(written, 1);
    EXPECT_GT(right, 200.0) << "the tone is missing from " << wave;
    EXPECT_GT(right, 2.0 * left) << "left " << left << ", right " << right;
}

TEST(AudioDeviceTest, AWaveFileThatCannotBeWrittenIsReportedAndTheGameRunsSilent) {
    struct Case {
        const char* name;
        std::filesystem::path file;
        const char* problem;
    };
    const Case cases[] = {
        {"no name", "", "no wave file given"},
        {"a missing folder", "/nonexistent-folder/out.wav", "/nonexistent-folder does not exist"},
        {"a '#', which OpenAL Soft's config reader cuts at", std::filesystem::temp_directory_path() / "a#b.wav",
         "contains '#'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(AudioDevice::checkWaveFile(c.file).find(c.problem), std::string::npos)
            << AudioDevice::checkWaveFile(c.file);
        testing::LogCapture log;
        const std::unique_ptr<AudioDevice> device = AudioDevice::open(AudioBackend::Wave, c.file);
        EXPECT_FALSE(device->isOpen());
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors.front().find(c.problem), std::string::npos) << log.errors.front();
        // It takes every call and plays nothing.
        EXPECT_EQ(device->startVoice(AudioClip("Tone", {1, 22050, {1, 2, 3}}), {}, 0.0f), 0u);
    }
    EXPECT_EQ(AudioDevice::checkWaveFile(std::filesystem::temp_directory_path() / "fine.wav"), "");
    testing::LogCapture log;
    EXPECT_FALSE(AudioDevice::open(AudioBackend::Wave)->isOpen());
    EXPECT_NE(log.errors.front().find("needs a file"), std::string::npos);
}

}  // namespace
}  // namespace engine

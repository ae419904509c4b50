/*
 * Builds small WAV files in memory and checks what decodeWave makes of them. A WaveLayout starts
 * out describing a good file, a case's lambda alters it and waveBytes turns it into bytes, so a
 * table row holds only its difference from the good file. The extensible header is put together by
 * hand instead, field by field. Faults must arrive as a ContentError that carries the file name
 * the caller passed in.
 */
#include "AudioTestSupport.h"

#include "engine/audio/WaveReader.h"
#include "engine/core/ContentError.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

using testing::WaveLayout;
using testing::waveBytes;

TEST(WaveReaderTest, DecodesGoodFiles) {
    struct Case {
        const char* name;
        std::function<void(WaveLayout&)> change;
        int channels;
        int sampleRate;
        std::size_t frames;
    };
    // The first case changes nothing, so its numbers are those of the default layout: one channel,
    // 22050 Hz, 441 samples. The stereo case cuts these to 440, since a frame takes one sample per
    // channel: 440 / 2 = 220 frames.
    const Case cases[] = {
        {"mono", [](WaveLayout&) {}, 1, 22050, 441},
        {"stereo", [](WaveLayout& s) { s.channels = 2; s.samples.resize(440, 1000); }, 2, 22050, 220},
        {"11025 Hz", [](WaveLayout& s) { s.sampleRate = 11025; }, 1, 11025, 441},
        {"an unknown chunk first is skipped", [](WaveLayout& s) { s.junkChunkFirst = true; }, 1, 22050, 441},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaveLayout layout;
        c.change(layout);
        const PcmSound sound = decodeWave(waveBytes(layout), "good.wav");
        EXPECT_EQ(sound.channels, c.channels);
        EXPECT_EQ(sound.sampleRate, c.sampleRate);
        EXPECT_EQ(sound.frameCount(), c.frames);
        EXPECT_EQ(sound.samples.front(), 1000);
    }
}

TEST(WaveReaderTest, KeepsSampleValuesAndSign) {
    WaveLayout layout;
    // -1 and the two ends of the 16-bit range show up a decoder that reads samples as unsigned;
    // 1234 (0x04D2) shows up swapped bytes.
    layout.samples = {0, -1, 32767, -32768, 1234};
    const PcmSound sound = decodeWave(waveBytes(layout), "signs.wav");
    EXPECT_EQ(sound.samples, layout.samples);
    EXPECT_DOUBLE_EQ(sound.lengthSeconds(), 5.0 / 22050.0);
}

TEST(WaveReaderTest, ReadsTheExtensibleHeaderOfOpenAlsWaveWriter) {
    // fmt chunk of 40 bytes: format 0xFFFE, stereo 44100 Hz 16-bit, sub-format PCM.
    std::string fmt;
    testing::put16(fmt, 0xFFFE);
    testing::put16(fmt, 2);
    testing::put32(fmt, 44100);
    testing::put32(fmt, 44100 * 4);
    testing::put16(fmt, 4);
    testing::put16(fmt, 16);
    // The extension holds 22 bytes: valid bits (2), channel mask (4) and sub-format (16). With the
    // 18 bytes up to and including this field the chunk comes to 40.
    testing::put16(fmt, 22);
    testing::put16(fmt, 16);
    testing::put32(fmt, 3);
    testing::put16(fmt, 1);  // PCM
    // Fills up the 16-byte sub-format, whose first two bytes carry the format code. Decoding must
    // succeed whatever stands in these 14.
    fmt.append(14, '\x11');
    std::string body = "WAVEfmt ";
    testing::put32(body, static_cast<std::uint32_t>(fmt.size()));
    body += fmt + "data";
    // Eight bytes at 4 per stereo frame make the 2 frames expected below.
    testing::put32(body, 8);
    body.append(8, '\x01');
    std::string file = "RIFF";
    testing::put32(file, static_cast<std::uint32_t>(body.size()));
    const PcmSound sound = decodeWave(file + body, "out.wav");
    EXPECT_EQ(sound.channels, 2);
    EXPECT_EQ(sound.sampleRate, 44100);
    EXPECT_EQ(sound.frameCount(), 2u);
}

TEST(WaveReaderTest, RejectsBadFilesNamingTheFileAndTheFault) {
    struct Case {
        const char* name;
        std::function<void(WaveLayout&)> change;
        const char* message;
    };
    const Case cases[] = {
        {"not RIFF", [](WaveLayout& s) { s.riff = "RIFX"; }, "not a RIFF/WAVE file"},
        {"not WAVE", [](WaveLayout& s) { s.wave = "AVI "; }, "not a RIFF/WAVE file"},
        {"compressed", [](WaveLayout& s) { s.encoding = 2; }, "is not PCM"},
        {"8-bit", [](WaveLayout& s) { s.bitsPerSample = 8; }, "8-bit samples"},
        {"six channels", [](WaveLayout& s) { s.channels = 6; }, "6 channels"},
        {"no sample rate", [](WaveLayout& s) { s.sampleRate = 0; }, "sample rate 0"},
        {"wrong block alignment", [](WaveLayout& s) { s.blockAlignDelta = 2; }, "block alignment"},
        {"no format chunk", [](WaveLayout& s) { s.withFormat = false; }, "no format chunk"},
        {"no data chunk", [](WaveLayout& s) { s.withData = false; }, "no data chunk"},
        {"data cut short", [](WaveLayout& s) { s.dataSizeDelta = 100; }, "cut short"},
        {"half a frame", [](WaveLayout& s) { s.extraDataBytes = 1; }, "not a whole number of frames"},
        {"no samples", [](WaveLayout& s) { s.samples.clear(); }, "no samples"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaveLayout layout;
        c.change(layout);
        try {
            decodeWave(waveBytes(layout), "content/sounds/Bad.wav");
            // Does not end the test, so the remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "content/sounds/Bad.wav");
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The tag is right, but the input ends before the size and the WAVE tag.
    EXPECT_THROW(decodeWave("RIFF", "short.wav"), ContentError);
}

TEST(WaveReaderTest, AMissingFileIsAContentErrorNamingIt) {
    try {
        readWaveFile("/nonexistent/Missing.wav");
        ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "/nonexistent/Missing.wav");
    }
}

}  // namespace
}  // namespace engine

/*
 * Writes wave files in the extensible form, has rewriteAsPlainPcm convert them in place, and
 * checks the resulting bytes and the samples decoded from them. The function returns an empty
 * string on success and otherwise a reason, in which case the file must keep its bytes. The tests
 * work on one temporary file named after the process, removed after each test.
 */
#include "AudioTestSupport.h"

#include "engine/audio/PlainPcmWave.h"
#include "engine/audio/WaveReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <unistd.h>

namespace engine {
namespace {

using testing::put16;
using testing::put32;

// The header OpenAL Soft's wave writer writes: WAVE_FORMAT_EXTENSIBLE with a 40-byte "fmt " chunk.
std::string extensibleWave(std::uint16_t subFormat, std::uint16_t bits, const std::string& samples,
                           std::uint32_t declaredDataSize) {
    std::string out = "RIFF";
    // The RIFF size counts "WAVE" (4), the "fmt " chunk with its header (8 + 40), the data header
    // (8) and the samples. It follows the real sample bytes, even when the declared data size
    // differs.
    put32(out, static_cast<std::uint32_t>(4 + 48 + 8 + samples.size()));
    out += "WAVEfmt ";
    put32(out, 40);
    put16(out, 0xFFFE);
    put16(out, 2);
    put32(out, 44100);
    put32(out, 44100u * 2 * bits / 8);
    put16(out, 2u * bits / 8);
    put16(out, bits);
    // The extension's 22 bytes: valid bits (2), channel mask (4) and subformat (16). With the 16
    // basic bytes and this size field they make up the 40 declared above.
    put16(out, 22);
    put16(out, bits);
    put32(out, 3);  // front left and right
    put16(out, subFormat);
    // The rest of the 16-byte subformat. The length is given because the literal contains zero
    // bytes, at which a plain C string would end.
    out += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71", 14);
    out += "data";
    put32(out, declaredDataSize);
    return out + samples;
}

class PlainPcmWaveTest : public ::testing::Test {
protected:
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("brawler-pcm-" + std::to_string(::getpid()) + ".wav");
    void TearDown() override { std::filesystem::remove(file); }

    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be read back at once.
    void write(const std::string& bytes) const { std::ofstream(file, std::ios::binary) << bytes; }
    std::string read() const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

std::string stereoSamples(int frames) {
    std::string samples;
    for (int i = 0; i < frames; ++i) {
        put16(samples, static_cast<std::uint16_t>(1000 + i));
        // Right mirrors left, so swapped or shifted channels show up: frame 99 holds 1099 and
        // -1099, the latter being sample 199.
        put16(samples, static_cast<std::uint16_t>(-1000 - i));
    }
    return samples;
}

TEST_F(PlainPcmWaveTest, TheExtensibleFormBecomesPlainPcmWithItsSamples) {
    struct Case {
        const char* name;
        std::uint32_t declaredDataSize;  // what the writer put in the data chunk's header
        std::string tail;                // bytes after the 100 whole frames
    };
    const Case cases[] = {
        {"a finished recording", 400, ""},
        {"a writer cut short left too large a size", 0xFFFFFFFF, ""},
        {"half a frame at the end is dropped", 402, "\x01\x02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(extensibleWave(1, 16, stereoSamples(100) + c.tail, c.declaredDataSize));
        ASSERT_EQ(rewriteAsPlainPcm(file), "");
        const std::string bytes = read();
        // 12 bytes of RIFF header, 24 of "fmt " and 8 of data header make 44; 100 stereo frames of
        // 16 bits add 400, whatever size was declared.
        ASSERT_EQ(bytes.size(), 44u + 100 * 4);
        EXPECT_EQ(bytes.substr(12, 8), std::string("fmt \x10\0\0\0", 8));
        EXPECT_EQ(bytes.substr(20, 2), std::string("\x01\0", 2)) << "format tag 1, plain PCM";
        const PcmSound sound = decodeWave(bytes, "rewritten.wav");
        EXPECT_EQ(sound.channels, 2);
        EXPECT_EQ(sound.sampleRate, 44100);
        ASSERT_EQ(sound.frameCount(), 100u);
        EXPECT_EQ(sound.samples[0], 1000);
        EXPECT_EQ(sound.samples[199], -1099);
    }
}

TEST_F(PlainPcmWaveTest, WhatCannotBecomePlainPcmIsRefusedAndLeftAlone) {
    // One case for each refusal: samples of another format than integers, a different file tag,
    // and a wave file that ends before its chunks.
    const std::pair<std::string, std::string> cases[] = {
        {extensibleWave(3, 32, std::string(800, '\0'), 800), "not integer PCM"},
        {std::string("RIFX") + std::string(40, '\0'), "not a RIFF wave file"},
        {std::string("RIFF\4\0\0\0WAVE", 12), "no \"fmt \" or \"data\" chunk"},
    };
    for (const auto& [bytes, reason] : cases) {
        SCOPED_TRACE(reason);
        write(bytes);
        EXPECT_NE(rewriteAsPlainPcm(file).find(reason), std::string::npos);
        EXPECT_EQ(read(), bytes);
    }
}

}  // namespace
}  // namespace engine

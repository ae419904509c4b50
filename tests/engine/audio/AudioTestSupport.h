#pragma once
// Helpers for the audio tests: WAV bytes built in memory, a content folder of their own in the temporary
// folder, and captured log lines.

#include "engine/core/Log.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace engine::testing {

// The header fields of a WAV file, each changeable to make a broken one.
struct WaveLayout {
    std::string riff = "RIFF";
    std::string wave = "WAVE";
    std::uint16_t encoding = 1;
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 22050;
    std::uint16_t bitsPerSample = 16;
    int blockAlignDelta = 0;          // added to the correct block alignment
    std::vector<std::int16_t> samples = std::vector<std::int16_t>(441, 1000);
    int dataSizeDelta = 0;            // added to the declared data size (not to the bytes written)
    int extraDataBytes = 0;           // bytes appended to the data (not whole frames when odd)
    bool withFormat = true;
    bool withData = true;
    bool junkChunkFirst = false;      // an unknown odd-sized chunk before "fmt ", which readers must skip
};

inline void put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
inline void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

inline std::string waveBytes(const WaveLayout& layout) {
    std::string body = layout.wave;
    if (layout.junkChunkFirst) {
        body += "LIST";
        put32(body, 3);
        body += "abc";
        body += '\0';  // pad to even
    }
    if (layout.withFormat) {
        const std::uint32_t blockAlign = static_cast<std::uint32_t>(layout.channels * layout.bitsPerSample / 8 +
                                                                    layout.blockAlignDelta);
        body += "fmt ";
        put32(body, 16);
        put16(body, layout.encoding);
        put16(body, layout.channels);
        put32(body, layout.sampleRate);
        put32(body, layout.sampleRate * blockAlign);
        put16(body, blockAlign);
        put16(body, layout.bitsPerSample);
    }
    if (layout.withData) {
        std::string data;
        for (std::int16_t s : layout.samples) put16(data, static_cast<std::uint16_t>(s));
        data.append(static_cast<std::size_t>(layout.extraDataBytes), '\0');
        body += "data";
        put32(body, static_cast<std::uint32_t>(static_cast<int>(data.size()) + layout.dataSizeDelta));
        body += data;
    }
    std::string file = layout.riff;
    put32(file, static_cast<std::uint32_t>(body.size()));
    return file + body;
}

// A tone of `seconds` at `hertz`, loud enough to find in a mix.
inline std::vector<std::int16_t> tone(double seconds, int sampleRate = 22050, double hertz = 440.0) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * sampleRate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(12000.0 * std::sin(2.0 * 3.14159265358979 * hertz * i / sampleRate));
    return samples;
}

// A fresh content folder in the temporary folder, removed with the object.
class TempContent {
public:
    TempContent() {
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("brawler-audio-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(dir_ / "sounds");
        std::filesystem::create_directories(dir_ / "assets");
    }
    ~TempContent() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    const std::filesystem::path& dir() const { return dir_; }

    void write(const std::filesystem::path& relative, const std::string& bytes) const {
        std::ofstream(dir_ / relative, std::ios::binary) << bytes;
    }
    // A mono 22050 Hz clip of the given length.
    void addClip(const std::string& name, double seconds) const {
        WaveLayout layout;
        layout.samples = tone(seconds);
        write("sounds/" + name + ".wav", waveBytes(layout));
    }

private:
    std::filesystem::path dir_;
};

// Captures log lines while it lives.
class LogCapture {
public:
    LogCapture() {
        previous_ = log::setSink([this](log::Level level, std::string_view line) {
            lines.emplace_back(line);
            if (level == log::Level::Error) errors.emplace_back(line);
        });
    }
    ~LogCapture() { log::setSink(previous_); }
    std::size_t countContaining(const std::string& text) const {
        std::size_t n = 0;
        for (const auto& line : lines) n += line.find(text) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;
    std::vector<std::string> errors;

private:
    log::Sink previous_;
};

}  // namespace engine::testing

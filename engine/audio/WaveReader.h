#pragma once
// A small reader of RIFF/WAVE files holding 16-bit PCM, mono or stereo: the format of the game's sounds.
// Anything else (another encoding, a damaged header, a short data chunk) is refused with a ContentError that
// names the file and says what is wrong, never half-read.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Decoded samples: interleaved frames of `channels` samples each.
struct PcmSound {
    int channels = 0;
    int sampleRate = 0;
    std::vector<std::int16_t> samples;

    std::size_t frameCount() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double lengthSeconds() const { return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0; }
};

// Decodes the bytes of a whole file; `fileName` only names it in errors. Accepts the plain PCM header and the
// extensible one with a PCM sub-format (as OpenAL Soft's wave writer produces); skips unknown chunks.
PcmSound decodeWave(std::string_view bytes, const std::string& fileName);

// Reads and decodes a file; a file that cannot be read is a ContentError too.
PcmSound readWaveFile(const std::filesystem::path& file);

}  // namespace engine

/*
 * Replaces a PCM wave file with one that has the plain 16-byte format chunk. The whole file is
 * read into memory, its chunks are walked to find the format and the samples, and a new file is
 * built from these two alone, so other chunks are dropped. The result is an empty string on
 * success, otherwise the reason for the failure.
 */
#include "engine/audio/PlainPcmWave.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine {
namespace {

constexpr std::uint16_t PcmTag = 1;
constexpr std::uint16_t ExtensibleTag = 0xFFFE;

// Wave files store the low byte first: 44 AC 00 00 (hex) reads as 44100. The cast to unsigned char
// keeps bytes from 0x80 up from being sign-extended. The caller must ensure that four bytes are
// there.
std::uint32_t read32(const std::vector<char>& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::uint16_t read16(const std::vector<char>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// Appends the lowest bytes first, so 16 in four bytes becomes 10 00 00 00 (hex).
void put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
}

struct Chunk {
    std::size_t body;  // offset of its first byte after the 8-byte header
    std::size_t size;  // clipped to the bytes the file has
};

}  // namespace

std::string rewriteAsPlainPcm(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot read " + file.string();
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    // The length test comes first, so that both views stay inside the data.
    if (bytes.size() < 12 || std::string_view(bytes.data(), 4) != "RIFF" ||
        std::string_view(bytes.data() + 8, 4) != "WAVE")
        return file.string() + " is not a RIFF wave file";

    std::optional<Chunk> fmt, data;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id(bytes.data() + at, 4);
        // A chunk may claim more than the file holds, so its size is clipped. The loop condition
        // keeps the subtraction from wrapping below zero.
        const std::size_t size = std::min<std::size_t>(read32(bytes, at + 4), bytes.size() - at - 8);
        if (id == "fmt ") fmt = Chunk{at + 8, size};
        if (id == "data") data = Chunk{at + 8, size};
        // A chunk at 12 with 25 bytes is followed by one at 12 + 8 + 25 + 1 = 46.
        at += 8 + size + (size & 1);  // chunks are padded to an even length
    }
    if (!fmt || fmt->size < 16 || !data) return file.string() + " has no \"fmt \" or \"data\" chunk";

    std::uint16_t tag = read16(bytes, fmt->body);
    if (tag == ExtensibleTag) {
        // The sub-format fills bytes 24 to 39 of the chunk, hence the 40.
        if (fmt->size < 40) return file.string() + " has a cut-short extensible \"fmt \" chunk";
        tag = read16(bytes, fmt->body + 24);  // the sub-format's first two bytes are the plain tag
    }
    if (tag != PcmTag) return file.string() + " holds format " + std::to_string(tag) + ", not integer PCM";

    const std::uint16_t channels = read16(bytes, fmt->body + 2);
    const std::uint32_t rate = read32(bytes, fmt->body + 4);
    const std::uint16_t bits = read16(bytes, fmt->body + 14);
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(channels * ((bits + 7) / 8));
    // Drops an incomplete last frame: 16-bit stereo has 4-byte frames, so 1003 bytes become 1000.
    const std::size_t dataSize = blockAlign == 0 ? 0 : data->size - data->size % blockAlign;

    std::string out = "RIFF";
    // Counts everything after this field: 1000 bytes of samples give 1036.
    put(out, static_cast<std::uint32_t>(4 + 8 + 16 + 8 + dataSize), 4);
    out += "WAVEfmt ";
    put(out, 16, 4);
    put(out, PcmTag, 2);
    put(out, channels, 2);
    put(out, rate, 4);
    put(out, rate * blockAlign, 4);
    put(out, blockAlign, 2);
    put(out, bits, 2);
    out += "data";
    put(out, static_cast<std::uint32_t>(dataSize), 4);
    out.append(bytes.data() + data->body, dataSize);

    // The temporary file lies beside the original, so the rename stays within one directory, and
    // the original is untouched until then.
    std::filesystem::path temporary = file;
    temporary += ".pcm-tmp";
    {
        std::ofstream written(temporary, std::ios::binary | std::ios::trunc);
        written.write(out.data(), static_cast<std::streamsize>(out.size()));
        // Flushing brings out write errors before the original is replaced; the end of this block
        // closes the file ahead of the rename.
        if (!written.flush()) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return "cannot write " + temporary.string();
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return "cannot replace " + file.string() + ": " + error.message();
    }
    return {};
}

}  // namespace engine

/*
 * Turns a WAVE file into interleaved 16-bit samples, or throws a ContentError at the first thing
 * it cannot accept. readWaveFile loads the bytes under a size limit and hands them to decodeWave,
 * which walks the chunks, lets readFormat check the format and keeps a view of the sample data.
 * Samples are copied out only after the walk, once both chunks are known and agree with each
 * other.
 */
#include "engine/audio/WaveReader.h"

#include "engine/core/ContentError.h"

#include <fstream>
#include <iterator>
#include <optional>

namespace engine {
namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatExtensible = 0xFFFE;
constexpr int MaximumSampleRate = 384000;

// Little-endian fields read from a byte range that the caller has already checked is long enough.
std::uint32_t read32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    // Each byte goes through unsigned char, since a signed char of 0x80 or more would spread its
    // sign over the higher bits. The bytes 44 AC 00 00 give 0xAC44, which is 44100.
    for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
    return value;
}

std::uint16_t read16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

struct Format {
    int channels;
    int sampleRate;
    int bitsPerSample;
    int blockAlign;
};

Format readFormat(std::string_view chunk, const std::string& file) {
    // This never returns; the declared Format result only lets callers write it as a return
    // statement.
    auto fail = [&](const std::string& message) -> Format { throw ContentError(file, "", "fmt", message); };
    if (chunk.size() < 16) return fail("the format chunk is " + std::to_string(chunk.size()) + " bytes, needs 16");
    std::uint16_t encoding = read16(chunk, 0);
    // The values follow the member order of Format, not the file's order, so block alignment at
    // byte 12 is read last.
    const Format format{read16(chunk, 2), static_cast<int>(read32(chunk, 4)), read16(chunk, 14), read16(chunk, 12)};
    if (encoding == FormatExtensible) {
        // The sub-format GUID starts at byte 24; its first two bytes are the real encoding.
        if (chunk.size() < 40) return fail("the extensible format chunk is too short");
        encoding = read16(chunk, 24);
    }
    if (encoding != FormatPcm) return fail("encoding " + std::to_string(encoding) + " is not PCM");
    if (format.channels != 1 && format.channels != 2)
        return fail(std::to_string(format.channels) + " channels; only mono and stereo are supported");
    if (format.bitsPerSample != 16) return fail(std::to_string(format.bitsPerSample) + "-bit samples; needs 16-bit");
    // A stored rate above the int range turns negative in the cast, so the lower bound catches it
    // too.
    if (format.sampleRate <= 0 || format.sampleRate > MaximumSampleRate)
        return fail("sample rate " + std::to_string(format.sampleRate) + " is out of range");
    // Passing this leaves an alignment of 2 for mono or 4 for stereo, so decodeWave can divide by
    // it.
    if (format.blockAlign != format.channels * 2)
        return fail("block alignment " + std::to_string(format.blockAlign) + " does not match " +
                    std::to_string(format.channels) + " channel(s) of 16 bits");
    return format;
}

}  // namespace

PcmSound decodeWave(std::string_view bytes, const std::string& file) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        throw ContentError(file, "", "", "not a RIFF/WAVE file");
    std::optional<Format> format;
    std::optional<std::string_view> data;
    // Fewer than 8 bytes left at the end cannot hold a chunk header and are ignored.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const std::size_t size = read32(bytes, at + 4);
        // Comparing with the bytes left, rather than adding the size to the position, cannot
        // overflow; the loop condition keeps the subtraction from going below zero.
        if (size > bytes.size() - (at + 8))
            throw ContentError(file, "", std::string(id), "the chunk is cut short: " + std::to_string(size) +
                                                               " bytes declared, " +
                                                               std::to_string(bytes.size() - at - 8) + " present");
        const std::string_view body = bytes.substr(at + 8, size);
        // Chunks may come in either order, and a repeated one replaces the earlier.
        if (id == "fmt ") format = readFormat(body, file);
        else if (id == "data") data = body;
        // A 5-byte body moves the position by 8 + 5 + 1 = 14. If the last pad byte is missing, the
        // position passes the end and the loop simply stops.
        at += 8 + size + (size & 1);  // chunks are padded to even lengths
    }
    if (!format) throw ContentError(file, "", "fmt", "no format chunk");
    if (!data) throw ContentError(file, "", "data", "no data chunk");
    if (data->size() % static_cast<std::size_t>(format->blockAlign) != 0)
        throw ContentError(file, "", "data", std::to_string(data->size()) + " bytes is not a whole number of frames");
    if (data->empty()) throw ContentError(file, "", "data", "the sound has no samples");

    PcmSound sound;
    sound.channels = format->channels;
    sound.sampleRate = format->sampleRate;
    // Counts samples over both channels: 8 bytes of stereo make 4 samples, or 2 frames.
    sound.samples.resize(data->size() / 2);
    for (std::size_t i = 0; i < sound.samples.size(); ++i)
        sound.samples[i] = static_cast<std::int16_t>(read16(*data, 2 * i));
    return sound;
}

PcmSound readWaveFile(const std::filesystem::path& file) {
    // Sounds are short; a bigger file is a mistake, and a folder opens as a stream that only fails to read.
    constexpr std::size_t maxBytes = 64u << 20;
    std::error_code error;
    if (std::filesystem::is_directory(file, error))
        throw ContentError(file.string(), "", "", "is a folder, not a sound file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file.string(), "", "", "cannot open the sound file");
    std::string bytes;
    char buffer[1 << 14];
    // The last block is usually short, which makes read fail though bytes arrived; gcount keeps
    // them from being lost.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checked after each block, so the text in memory passes the limit by one 16 KiB block at
        // most.
        if (bytes.size() > maxBytes)
            throw ContentError(file.string(), "", "", "is larger than " + std::to_string(maxBytes) + " bytes");
    }
    // Reaching the end also sets the fail bit, so only bad() tells a read error from a normal
    // finish.
    if (in.bad()) throw ContentError(file.string(), "", "", "cannot read the sound file");
    return decodeWave(bytes, file.string());
}

}  // namespace engine

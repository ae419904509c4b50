// The wave decoder on any bytes.

#include "FuzzInput.h"

#include "engine/audio/WaveReader.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::expectContentErrorAtMost([&] { engine::decodeWave(fuzz::asText(data, size), "fuzz.wav"); });
    return 0;
}

// The ad settings reader (--ads FILE) on any text.

#include "FuzzInput.h"

#include "engine/ads/AdSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::expectContentErrorAtMost([&] { engine::parseAdSettings(fuzz::asText(data, size), "fuzz.json"); });
    return 0;
}

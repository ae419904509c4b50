#pragma once
// What every fuzz target shares: its input as text, and the one kind of failure a reader may answer bad input
// with. Anything else escaping a target (another exception, a crash, a sanitizer report) is a finding.

#include "engine/core/ContentError.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Runs `read`, accepting a ContentError as the reader's proper answer to a bad input.
template <class Read>
void expectContentErrorAtMost(Read read) {
    try {
        read();
    } catch (const engine::ContentError&) {
    }
}

}  // namespace fuzz

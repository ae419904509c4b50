#pragma once
// Counts the heap allocations the benchmark binary makes, so that a benchmark can report how many one frame
// makes (the frame's hot paths should make none). The count covers every thread.

#include <cstdint>

namespace bench {

std::uint64_t allocationCount();

}  // namespace bench

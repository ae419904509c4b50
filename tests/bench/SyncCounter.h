#pragma once
// Counts the file syncs the benchmark binary makes (fsync and fdatasync, from our code and from SQLite), so
// that a benchmark can report what one save flush costs the disk. The count covers every thread.

#include <cstdint>

namespace bench {

struct SyncCount {
    std::uint64_t fsyncs = 0;
    std::uint64_t fdatasyncs = 0;
};

SyncCount syncCount();

}  // namespace bench

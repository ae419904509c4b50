// Puts counting fsync and fdatasync in front of the C library's: the executable's own definitions come first
// in symbol lookup, for its code and for the shared SQLite library alike.
#include "tests/bench/SyncCounter.h"

#include <atomic>
#include <cerrno>

#include <dlfcn.h>

namespace {

std::atomic<std::uint64_t> fsyncs{0};
std::atomic<std::uint64_t> fdatasyncs{0};

using SyncCall = int (*)(int);

// The C library's own function of that name, found once.
SyncCall next(const char* name) {
    void* found = dlsym(RTLD_NEXT, name);
    return reinterpret_cast<SyncCall>(found);
}

int forward(SyncCall real, int descriptor) {
    if (!real) {
        errno = ENOSYS;
        return -1;
    }
    return real(descriptor);
}

}  // namespace

extern "C" int fsync(int descriptor) {
    static const SyncCall real = next("fsync");
    fsyncs.fetch_add(1, std::memory_order_relaxed);
    return forward(real, descriptor);
}

extern "C" int fdatasync(int descriptor) {
    static const SyncCall real = next("fdatasync");
    fdatasyncs.fetch_add(1, std::memory_order_relaxed);
    return forward(real, descriptor);
}

namespace bench {

SyncCount syncCount() { return {fsyncs.load(std::memory_order_relaxed), fdatasyncs.load(std::memory_order_relaxed)}; }

}  // namespace bench

#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"

#include <array>
#include <exception>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace engine {

namespace RoutineMemory {
namespace {

constexpr std::size_t ClassCount = LargestRecycled / Granule;

// Under AddressSanitizer every block goes back to the heap, so that a frame used after its end is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool Recycle = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Recycle = false;
#else
constexpr bool Recycle = true;
#endif
#else
constexpr bool Recycle = true;
#endif

struct FreeLists {
    std::mutex mutex;
    std::array<std::vector<void*>, ClassCount> blocks;
};

// Never destroyed: routines owned by static objects may end after every static destructor has run.
FreeLists& freeLists() {
    static FreeLists* lists = new FreeLists();
    return *lists;
}

// The class of a block of `size` bytes, or ClassCount when it is too large to recycle.
std::size_t classOf(std::size_t size) {
    if (!Recycle || size == 0 || size > LargestRecycled) return ClassCount;
    return (size - 1) / Granule;
}

}  // namespace

void* allocate(std::size_t size) {
    const std::size_t sizeClass = classOf(size);
    if (sizeClass == ClassCount) return ::operator new(size);
    FreeLists& lists = freeLists();
    {
        const std::lock_guard lock(lists.mutex);
        std::vector<void*>& kept = lists.blocks[sizeClass];
        if (!kept.empty()) {
            void* block = kept.back();
            kept.pop_back();
            return block;
        }
    }
    // Every block of a class has the class's full size, so any of them serves any size in it.
    return ::operator new((sizeClass + 1) * Granule);
}

void release(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t sizeClass = classOf(size);
    if (sizeClass == ClassCount) {
        ::operator delete(block);
        return;
    }
    FreeLists& lists = freeLists();
    {
        const std::lock_guard lock(lists.mutex);
        std::vector<void*>& kept = lists.blocks[sizeClass];
        if (kept.capacity() == 0) {
            try {
                kept.reserve(KeptPerClass);  // once, so that keeping a block never allocates again
            } catch (const std::bad_alloc&) {
            }
        }
        if (kept.size() < kept.capacity() && kept.size() < KeptPerClass) {
            kept.push_back(block);
            return;
        }
    }
    ::operator delete(block);
}

bool recycles() { return Recycle; }

std::size_t keptBlocks() {
    FreeLists& lists = freeLists();
    const std::lock_guard lock(lists.mutex);
    std::size_t kept = 0;
    for (const std::vector<void*>& blocks : lists.blocks) kept += blocks.size();
    return kept;
}

}  // namespace RoutineMemory

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
    promise_type& promise = self.promise();
    RoutineRun* run = promise.run;
    if (run && promise.continuation && !run->finished) {
        run->current = promise.continuation;
        return promise.continuation;
    }
    if (run) run->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    log::error("a routine ended with an error: " + what);
    if (run) run->finished = true;  // the whole run ends, awaiting routines included
}

namespace detail {
void setWait(RoutineRun& run, WaitKind kind, double seconds, std::function<bool()> condition) {
    const Time& time = run.scheduler->time();
    run.wait = kind;
    run.frameSet = time.frameCount();
    run.condition = std::move(condition);
    if (kind == WaitKind::GameSeconds) run.until = time.time() + seconds;
    if (kind == WaitKind::RealSeconds) run.until = time.unscaledTime() + seconds;
}
}  // namespace detail

}  // namespace engine

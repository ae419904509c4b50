#pragma once
// Routines: timed sequences written as C++20 coroutines and owned by a component.
//
//     engine::Routine Blink() {
//         renderer->hide();
//         co_await engine::waitSeconds(0.1f);   // game seconds: stretched by the time scale
//         renderer->show();
//         co_await Fade();                       // another routine, run to its end first
//     }
//     startRoutine(Blink());
//
// Waits: nextFrame(), waitSeconds(s), waitRealSeconds(s), waitUntil(condition), waitFixedStep(),
// waitEndOfFrame(), or a Routine. The Scheduler resumes each at its point of the frame (World.h).
//
// A fight starts routines all the time (a hit's push, a knock-down, a flicker), so their coroutine frames and
// run records come from RoutineMemory, which keeps freed blocks for the next routine instead of giving them
// back to the heap: once a level has run for a while, starting a routine allocates nothing.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

struct RoutineRun;

// Blocks for coroutine frames and run records, recycled by size class (multiples of Granule up to
// LargestRecycled bytes; larger blocks go to the heap as usual). Each class keeps at most KeptPerClass free
// blocks, so a burst of routines does not hold its memory for ever. Safe to use from several threads.
namespace RoutineMemory {
inline constexpr std::size_t Granule = 64;
inline constexpr std::size_t LargestRecycled = 2048;
inline constexpr std::size_t KeptPerClass = 256;
void* allocate(std::size_t size);
void release(void* block, std::size_t size) noexcept;
// Free blocks kept now, over all classes (for tests).
std::size_t keptBlocks();
// False in AddressSanitizer builds, where every block goes back to the heap so that a use after the end of a
// routine is still caught.
bool recycles();
}  // namespace RoutineMemory

using RoutineId = std::uint64_t;

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineRun* run = nullptr;               // the scheduled run this frame belongs to
        std::coroutine_handle<> continuation;    // the routine that awaits this one, if any

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        static void* operator new(std::size_t size) { return RoutineMemory::allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { RoutineMemory::release(frame, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    // Awaiting a routine runs it at once up to its first wait; the awaiting routine goes on when it ends.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> parent) noexcept;
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{handle_}; }

    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// What a run is waiting for.
enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Until, FixedStep, EndOfFrame };

// One routine started by a component: its outermost coroutine, the innermost one now running, and its wait.
struct RoutineRun {
    RoutineId id = 0;
    const void* owner = nullptr;          // the component that started it
    Routine::Handle root;
    std::coroutine_handle<> current;      // the innermost awaited routine
    WaitKind wait = WaitKind::None;
    double until = 0.0;                   // game or real time at which a timed wait ends
    std::int64_t frameSet = 0;            // the frame in which the wait began
    std::function<bool()> condition;      // for waitUntil
    bool running = false;
    bool finished = false;
    bool stopped = false;
    class Scheduler* scheduler = nullptr;

    static void* operator new(std::size_t size) { return RoutineMemory::allocate(size); }
    static void operator delete(void* record, std::size_t size) noexcept { RoutineMemory::release(record, size); }
};

namespace detail {
void setWait(RoutineRun& run, WaitKind kind, double seconds, std::function<bool()> condition = {});
}

// A wait that the scheduler resumes; usable only inside a Routine.
struct WaitFor {
    WaitKind kind;
    double seconds = 0.0;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle self) {
        detail::setWait(*self.promise().run, kind, seconds, std::move(condition));
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame, after the frame update.
inline WaitFor nextFrame() { return {WaitKind::NextFrame, 0.0, {}}; }
// Resumes once this many seconds of game time have passed; never while the time scale is 0.
inline WaitFor waitSeconds(double seconds) { return {WaitKind::GameSeconds, seconds, {}}; }
// Resumes once this many real seconds have passed, whatever the time scale.
inline WaitFor waitRealSeconds(double seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
// Resumes in the first later frame in which the condition holds (checked after the frame update).
inline WaitFor waitUntil(std::function<bool()> condition) { return {WaitKind::Until, 0.0, std::move(condition)}; }
// Resumes after the next physics step.
inline WaitFor waitFixedStep() { return {WaitKind::FixedStep, 0.0, {}}; }
// Resumes at the end of this frame, after drawing.
inline WaitFor waitEndOfFrame() { return {WaitKind::EndOfFrame, 0.0, {}}; }

template <class Promise>
std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(std::coroutine_handle<Promise> parent) noexcept {
    RoutineRun* run = parent.promise().run;
    child.promise().run = run;
    child.promise().continuation = parent;
    run->current = child;
    return child;  // symmetric transfer: the child runs now
}

}  // namespace engine

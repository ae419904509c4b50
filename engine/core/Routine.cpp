#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"

#include <exception>
#include <string>

namespace engine {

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

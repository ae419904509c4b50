/*
 * Runs coroutine routines and delayed calls in step with the frame. start() runs a routine up to
 * its first wait, and the frame, fixed-step and end-of-frame passes later resume those whose wait
 * is over, all through resumeWhere(). Delayed calls have a list of their own, worked through after
 * the frame waits. Resumed code may itself start or stop routines, so an ended run is only marked,
 * and its record leaves the list in compact() once passDepth_ is back at zero.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Component.h"
#include "engine/core/HookGuard.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <exception>

namespace engine {

Scheduler::~Scheduler() {
    for (auto& run : runs_)
        if (run->root) run->root.destroy();
}

RoutineId Scheduler::start(const void* owner, Routine routine) {
    // From here the run owns the coroutine frame, and finish() or the destructor destroys it.
    Routine::Handle handle = routine.release();
    if (!handle) return 0;
    auto run = std::make_unique<RoutineRun>();
    run->id = nextId_++;
    run->owner = owner;
    run->root = handle;
    run->current = handle;
    run->scheduler = this;
    // The promise can keep this pointer: the record is on the heap and does not move when runs_
    // grows.
    handle.promise().run = run.get();
    RoutineRun& started = *run;
    runs_.push_back(std::move(run));
    ++passDepth_;  // the record must outlive this call even if the routine ends at once
    resume(started);
    // 0 tells the caller that the routine has already ended and there is nothing to stop.
    const RoutineId id = started.finished || started.stopped ? 0 : started.id;
    --passDepth_;
    compact();
    return id;
}

void Scheduler::resume(RoutineRun& run) {
    // Cleared before resuming, because the routine sets its next wait while it runs.
    run.wait = WaitKind::None;
    run.condition = {};
    run.running = true;
    run.current.resume();
    run.running = false;
    // Picks up a routine that was stopped while running; its frame could not be destroyed until it
    // had suspended.
    if (run.finished || run.stopped) finish(run);
}

// Destroys the coroutine frames of a run that has ended; the run record goes at the next compaction.
void Scheduler::finish(RoutineRun& run) {
    // Set before the frame is destroyed, so a destructor in it that calls stop() or stopAll()
    // passes over this run.
    run.finished = true;
    run.wait = WaitKind::None;
    run.condition = {};
    if (run.root) {
        run.root.destroy();
        run.root = {};
    }
    needsCompaction_ = true;
    // Outside a pass this deletes the record, so callers must not touch the run afterwards.
    if (passDepth_ == 0) compact();
}

void Scheduler::stop(RoutineId id) {
    for (auto& run : runs_) {
        if (run->id != id || run->finished) continue;
        run->stopped = true;
        if (!run->running) finish(*run);
        // The loop must not go on, since finish() may have just removed entries from the list.
        return;
    }
}

void Scheduler::stopAll(const void* owner) {
    ++passDepth_;  // keep indices stable while frames are destroyed
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        RoutineRun& run = *runs_[i];
        if (run.owner != owner || run.finished) continue;
        run.stopped = true;
        if (!run.running) finish(run);
    }
    --passDepth_;
    if (passDepth_ == 0) compact();
}

std::size_t Scheduler::activeRoutines() const {
    return static_cast<std::size_t>(
        std::count_if(runs_.begin(), runs_.end(), [](const auto& r) { return !r->finished && !r->stopped; }));
}

// A condition that throws ends its routine with a logged error, as an exception inside the routine would.
bool Scheduler::conditionHolds(RoutineRun& run) {
    if (!run.condition) return true;
    try {
        return run.condition();
    } catch (const std::exception& e) {
        log::error(std::string("a routine's wait condition failed: ") + e.what());
    } catch (...) {
        log::error("a routine's wait condition failed");
    }
    run.stopped = true;
    // Destroys the frame; returning false then keeps resumeWhere() from resuming it.
    finish(run);
    return false;
}

template <class Ready>
void Scheduler::resumeWhere(Ready ready) {
    ++passDepth_;
    const std::size_t count = runs_.size();  // routines started during the pass wait for the next one
    for (std::size_t i = 0; i < count; ++i) {
        RoutineRun& run = *runs_[i];
        // A running routine can be met here when it sets off a pass itself, and it must not be
        // resumed again from within.
        if (run.finished || run.stopped || run.running) continue;
        if (ready(run)) resume(run);
    }
    --passDepth_;
    compact();
}

void Scheduler::resumeFrameWaits() {
    const std::int64_t frame = time_.frameCount();
    const double now = time_.time();
    const double realNow = time_.unscaledTime();
    resumeWhere([&](RoutineRun& run) {
        // For example, a wait of zero seconds begun in frame 10 ends in frame 11 at the earliest.
        if (run.frameSet >= frame) return false;  // a wait begun in this frame ends in a later one
        switch (run.wait) {
        case WaitKind::NextFrame: return true;
        case WaitKind::GameSeconds: return now + Time::DueTolerance >= run.until;
        case WaitKind::RealSeconds: return realNow + Time::DueTolerance >= run.until;
        case WaitKind::Until: return conditionHolds(run);
        default: return false;
        }
    });
    runDueCalls();
}

void Scheduler::resumeFixedStepWaits() {
    // No frame test here, so a frame with several fixed steps can resume a routine once in each.
    resumeWhere([](RoutineRun& run) { return run.wait == WaitKind::FixedStep; });
}

void Scheduler::resumeEndOfFrameWaits() {
    resumeWhere([](RoutineRun& run) { return run.wait == WaitKind::EndOfFrame; });
}

void Scheduler::compact() {
    if (!needsCompaction_ || passDepth_ > 0) return;
    // Only records whose coroutine frame is already destroyed are dropped.
    std::erase_if(runs_, [](const auto& run) { return run->finished && !run->root; });
    needsCompaction_ = false;
}

void Scheduler::invoke(Handle<Component> target, std::string operation, double delay, double repeat) {
    // The plain pointer is kept beside the handle so that cancelling can match the call by
    // address. A target already gone adds no call, and a negative delay counts as zero.
    const Component* owner = target.get();
    if (!owner) return;
    calls_.push_back({std::move(target), owner, std::move(operation), time_.time() + std::max(delay, 0.0), repeat,
                      time_.frameCount(), false});
}

void Scheduler::cancelInvoke(const Component* target, std::string_view operation) {
    // Only marks the calls, because this may be reached from an operation that runDueCalls() is
    // making; that pass erases them at its end.
    for (auto& call : calls_)
        if (call.owner == target && call.operation == operation) call.cancelled = true;
}

void Scheduler::cancelAllInvokes(const Component* target) {
    for (auto& call : calls_)
        if (call.owner == target) call.cancelled = true;
}

bool Scheduler::isInvoking(const Component* target, std::string_view operation) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& call) {
        return !call.cancelled && call.owner == target && call.operation == operation && call.target;
    });
}

void Scheduler::runDueCalls() {
    const double now = time_.time();
    const std::int64_t frame = time_.frameCount();
    // Calls added by the operations below lie past this count and wait for a later pass.
    const std::size_t count = calls_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (calls_[i].cancelled || calls_[i].frameSet >= frame || calls_[i].due > now + Time::DueTolerance) continue;
        Component* target = calls_[i].target.get();
        if (!target) {
            calls_[i].cancelled = true;
            continue;
        }
        const std::string operation = calls_[i].operation;  // the call may add calls and move the list
        // Settled before the call, so an operation can cancel its own repeat. The next time counts
        // from the due time, not from now: due at 2.0 with a repeat of 0.5 and run at 2.1, it is
        // next due at 2.5. After a long frame the missed repeats run one per pass.
        if (calls_[i].repeat > 0.0)
            calls_[i].due += calls_[i].repeat;
        else
            calls_[i].cancelled = true;
        try {
            static_cast<void>(target->callOperation(operation));  // one it does not have passes by, as a message
        } catch (...) {  // like a failing hook: logged, and the frame goes on
            reportHookFailure(*target, "delayed call " + operation);
        }
    }
    std::erase_if(calls_, [](const DelayedCall& call) { return call.cancelled || !call.target; });
}

}  // namespace engine

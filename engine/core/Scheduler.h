#pragma once
// Resumes routines at their points of the frame and makes delayed calls by name when they fall due.

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine at once up to its first wait; returns 0 when it ended without waiting.
    RoutineId start(const void* owner, Routine routine);
    void stop(RoutineId id);
    void stopAll(const void* owner);
    // Routines not yet finished or stopped.
    std::size_t activeRoutines() const;

    // Frame point 6: next-frame, game-seconds, real-seconds and condition waits, then due delayed calls.
    void resumeFrameWaits();
    // After each physics step.
    void resumeFixedStepWaits();
    // After the frame is drawn.
    void resumeEndOfFrameWaits();

    void invoke(Handle<Component> target, std::string operation, double delay, double repeat);
    void cancelInvoke(const Component* target, std::string_view operation);
    void cancelAllInvokes(const Component* target);
    bool isInvoking(const Component* target, std::string_view operation) const;

    const Time& time() const { return time_; }

private:
    struct DelayedCall {
        Handle<Component> target;
        const Component* owner;
        std::string operation;
        double due;
        double repeat;  // <= 0: once
        std::int64_t frameSet;
        bool cancelled;
    };

    template <class Ready>
    void resumeWhere(Ready ready);
    void resume(RoutineRun& run);
    bool conditionHolds(RoutineRun& run);
    void finish(RoutineRun& run);
    void runDueCalls();
    void compact();

    const Time& time_;
    std::vector<std::unique_ptr<RoutineRun>> runs_;
    std::vector<DelayedCall> calls_;
    RoutineId nextId_ = 1;
    bool needsCompaction_ = false;
    int passDepth_ = 0;
};

}  // namespace engine

#pragma once
// The device's local clock, behind an interface so tests and scripted runs can set it.

#include "engine/core/DateTime.h"

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // The local date and time now.
    virtual DateTime now() const = 0;
};

// The real local clock of the machine.
class SystemClock final : public Clock {
public:
    DateTime now() const override;
};

// A clock that only moves when told: set it, advance it. For tests and for `--clock` runs, where the runner
// advances it by each frame's real duration.
class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime start) : now_(start) {}
    DateTime now() const override { return now_; }
    void set(DateTime time) { now_ = time; }
    // Moves the clock forward (or back, for a negative value) by whole and fractional seconds.
    void advance(double seconds);

private:
    DateTime now_;
    double fraction_ = 0.0;  // sub-tick remainder carried between advances, so many small steps add up exactly
};

}  // namespace engine

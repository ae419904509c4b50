#pragma once
// Paces frames against absolute deadlines, one frame time apart: each deadline is the previous one plus a frame,
// never the moment the loop woke plus a frame, so an oversleep is made up by the next sleep instead of being
// carried into every frame after it. A frame that is late runs at once, and the following frames run early,
// at most twice as fast, until the schedule is met again; only after a long stall (a breakpoint, a suspended
// process) does the schedule start over from the present, so the game does not race through the frames it
// missed.
//
// The pacer reads the time and waits through a `FrameTimer`, so its arithmetic can be tested with a fake one.

#include <chrono>
#include <cstdint>

namespace app {

// Where the pacer reads the time and waits.
class FrameTimer {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~FrameTimer() = default;
    virtual TimePoint now() = 0;
    virtual void sleepUntil(TimePoint deadline) = 0;
};

// The machine's steady clock and the system's sleep.
class SteadyFrameTimer final : public FrameTimer {
public:
    TimePoint now() override;
    void sleepUntil(TimePoint deadline) override;
};

class FramePacer {
public:
    // Behind the schedule by more than this, the pacer starts it over rather than catch up.
    static constexpr std::chrono::milliseconds StallLimit{100};

    FramePacer(double frameSeconds, FrameTimer& timer);

    // Called at the start of each frame. With `sleep`, first waits for the frame's deadline (the first frame
    // runs at once). Returns the real seconds since the previous call (or since the pacer was made).
    double next(bool sleep);

    // For the log: the frames begun, and the time between them not spent waiting for a deadline.
    std::int64_t frames() const { return frames_; }
    double busySeconds() const { return std::chrono::duration<double>(busy_).count(); }
    double pacedSeconds() const;
    // How many times the schedule started over after a stall.
    std::int64_t stalls() const { return stalls_; }
    // The longest time between two frames' starts.
    double longestSeconds() const { return std::chrono::duration<double>(longest_).count(); }

private:
    FrameTimer& timer_;
    FrameTimer::TimePoint::duration frame_;
    FrameTimer::TimePoint last_;
    FrameTimer::TimePoint deadline_;
    FrameTimer::TimePoint firstFrame_;
    FrameTimer::TimePoint::duration busy_{};
    FrameTimer::TimePoint::duration longest_{};
    std::int64_t frames_ = 0;
    std::int64_t stalls_ = 0;
};

}  // namespace app

#include "app/FramePacer.h"

#include <algorithm>
#include <thread>

namespace app {

FrameTimer::TimePoint SteadyFrameTimer::now() { return std::chrono::steady_clock::now(); }

void SteadyFrameTimer::sleepUntil(TimePoint deadline) { std::this_thread::sleep_until(deadline); }

FramePacer::FramePacer(double frameSeconds, FrameTimer& timer)
    : timer_(timer),
      frame_(std::chrono::duration_cast<FrameTimer::TimePoint::duration>(std::chrono::duration<double>(frameSeconds))),
      last_(timer.now()),
      deadline_(last_),
      firstFrame_(last_) {}

double FramePacer::next(bool sleep) {
    FrameTimer::TimePoint now = timer_.now();
    busy_ += now - last_;
    if (frames_ == 0) firstFrame_ = now;
    // The first frame, an unpaced one (held back by vsync, or headless) and the first after a stall start the
    // schedule from the present; paced frames that follow count from there.
    if (frames_ == 0 || !sleep || now - deadline_ > StallLimit) {
        if (frames_ > 0 && sleep) ++stalls_;
        deadline_ = now;
    } else if (const FrameTimer::TimePoint start = std::max(deadline_, last_ + frame_ / 2); now < start) {
        // Frames behind the schedule come at most twice as fast until it is met: never a burst of frames
        // with next to no time between them.
        timer_.sleepUntil(start);
        now = timer_.now();
    }
    deadline_ += frame_;
    if (frames_ > 0) longest_ = std::max(longest_, now - last_);
    ++frames_;
    const double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return seconds;
}

double FramePacer::pacedSeconds() const { return std::chrono::duration<double>(last_ - firstFrame_).count(); }

}  // namespace app

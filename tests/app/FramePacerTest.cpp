#include "app/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace app {
namespace {

using namespace std::chrono_literals;
using Ms = std::chrono::duration<double, std::milli>;

// A clock that moves only when told: by the frame's work, and by a sleep, which wakes `oversleep` late.
class FakeTimer final : public FrameTimer {
public:
    explicit FakeTimer(Ms oversleep) : oversleep_(oversleep) {}
    TimePoint now() override { return now_; }
    void sleepUntil(TimePoint deadline) override {
        if (deadline > now_) now_ = deadline + std::chrono::duration_cast<TimePoint::duration>(oversleep_);
    }
    void work(Ms duration) { now_ += std::chrono::duration_cast<TimePoint::duration>(duration); }
    double msSinceStart() const { return Ms(now_ - TimePoint{}).count(); }

private:
    TimePoint now_{};
    Ms oversleep_;
};

constexpr double Frame = 1000.0 / 60.0;  // ms

TEST(FramePacer, FramesStartOnTheirDeadlines) {
    struct Case {
        std::string name;
        Ms oversleep;
        std::vector<double> workMs;    // each frame's work, after its start
        std::vector<double> startsMs;  // when each frame starts, since the pacer was made
        std::int64_t stalls = 0;
    };
    const Case cases[] = {
        {"on time: every frame a frame apart", 0ms, {5, 5, 5, 5}, {0, Frame, 2 * Frame, 3 * Frame}},
        // The oversleep shows in each start, but never adds up: the next deadline counts from the last one.
        {"oversleep is not carried on", Ms(2), {5, 5, 5, 5}, {0, Frame + 2, 2 * Frame + 2, 3 * Frame + 2}},
        // A late frame: the next runs at once, and the one after is back on the schedule.
        {"a late frame is made up", 0ms, {5, 25, 5, 5}, {0, Frame, Frame + 25, 3 * Frame}},
        // Far behind: the frames catch up at most twice as fast, half a frame apart, then keep the schedule.
        {"catching up is at most twice as fast",
         0ms,
         {5, 60, 1, 1, 1, 1, 1, 1, 1},
         {0, Frame, Frame + 60, 1.5 * Frame + 60, 2 * Frame + 60, 2.5 * Frame + 60, 3 * Frame + 60, 3.5 * Frame + 60,
          8 * Frame}},
        // A stall (a breakpoint): the schedule starts over when it ends, without racing through missed frames.
        {"a stall starts the schedule over", 0ms, {5, 500, 5, 5}, {0, Frame, Frame + 500, 2 * Frame + 500}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTimer timer(c.oversleep);
        FramePacer pacer(Frame / 1000.0, timer);
        double previous = 0.0;
        for (std::size_t i = 0; i < c.workMs.size(); ++i) {
            const double seconds = pacer.next(true);
            EXPECT_NEAR(timer.msSinceStart(), c.startsMs[i], 1e-3) << "frame " << i + 1;
            EXPECT_NEAR(seconds * 1000.0, c.startsMs[i] - previous, 1e-3) << "frame " << i + 1;
            previous = c.startsMs[i];
            timer.work(Ms(c.workMs[i]));
        }
        EXPECT_EQ(pacer.stalls(), c.stalls);
    }
}

// Unpaced frames (vsync holds them back) never sleep; pacing taken up after them counts from the last of them.
TEST(FramePacer, UnpacedFramesNeverSleepAndPacingResumesFromTheLast) {
    FakeTimer timer(0ms);
    FramePacer pacer(Frame / 1000.0, timer);
    const bool sleeps[] = {false, false, false, true, true};
    const double startsMs[] = {0, 3, 6, 6 + Frame, 6 + 2 * Frame};
    for (std::size_t i = 0; i < std::size(sleeps); ++i) {
        pacer.next(sleeps[i]);
        EXPECT_NEAR(timer.msSinceStart(), startsMs[i], 1e-3) << "frame " << i + 1;
        timer.work(Ms(3));
    }
    EXPECT_EQ(pacer.frames(), 5);
    EXPECT_NEAR(pacer.pacedSeconds() * 1000.0, 6 + 2 * Frame, 1e-3);
    EXPECT_NEAR(pacer.busySeconds() * 1000.0, 4 * 3.0, 1e-3);  // the work between the frames' starts
    EXPECT_NEAR(pacer.longestSeconds() * 1000.0, Frame, 1e-3);
}

}  // namespace
}  // namespace app

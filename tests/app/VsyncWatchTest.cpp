/*
 * Tests the check on whether vsync really paces the frames. The watch is told whether vsync was
 * requested and how long a refresh lasts, is fed frame durations, and reports through paces()
 * whether they still bear vsync out. Once enough short frames have disproved it, the answer stays
 * no.
 */
#include "app/VsyncWatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

TEST(VsyncWatch, TrustsVsyncOnlyWhileTheFramesShowIt) {
    constexpr double Refresh = 1.0 / 60.0;
    struct Case {
        std::string name;
        bool requested;
        double refreshSeconds;
        std::vector<double> frames;  // seconds
        bool paces;
    };
    const std::vector<double> held(40, Refresh);
    std::vector<double> queuedAtStart = held;
    // Three short frames are tolerated, whereas the four within 16 frames further down are not.
    queuedAtStart[0] = queuedAtStart[1] = queuedAtStart[2] = 0.001;  // a driver that buffers three frames
    std::vector<double> neverWaits(40, 0.004);
    std::vector<double> spreadFast = held;
    for (std::size_t i = 0; i < spreadFast.size(); i += 5) spreadFast[i] = 0.002;  // four within 16 frames
    // In the last row, frames of about 6.9 ms are measured against the assumed 16.7 ms and count
    // as fast.
    const Case cases[] = {
        {"not requested", false, Refresh, held, false},
        {"frames a refresh apart", true, Refresh, held, true},
        {"a few buffered frames at the start", true, Refresh, queuedAtStart, true},
        {"the driver accepted but never waits", true, Refresh, neverWaits, false},
        {"fast frames among held ones", true, Refresh, spreadFast, false},
        {"a 144 Hz display", true, 1.0 / 144.0, std::vector<double>(40, 1.0 / 144.0), true},
        {"an unknown refresh counts as 60 Hz", true, 0.0, std::vector<double>(40, 1.0 / 144.0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VsyncWatch watch(c.requested, c.refreshSeconds);
        for (double seconds : c.frames) watch.frameTook(seconds);
        EXPECT_EQ(watch.paces(), c.paces);
    }
}

TEST(VsyncWatch, OnceDisprovedStaysOff) {
    VsyncWatch watch(true, 1.0 / 60.0);
    for (int i = 0; i < VsyncWatch::FastFramesThatProve; ++i) watch.frameTook(0.001);
    ASSERT_FALSE(watch.paces());
    // A long run of well-paced frames must not restore trust.
    for (int i = 0; i < 100; ++i) watch.frameTook(1.0 / 60.0);
    EXPECT_FALSE(watch.paces());
}

}  // namespace
}  // namespace app

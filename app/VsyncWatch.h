#pragma once
// Tells whether the display's vsync really holds the frames back, from how long the frames take rather than
// from whether the driver accepted the request: some accept it and never wait (a virtual X server, a hidden or
// minimised window, drivers that leave it to a compositor). A frame that comes well before the display could
// show it proves vsync does not pace; a few of those among the recent frames, and the runner paces the frames
// itself for the rest of the run.

#include <array>
#include <cstddef>

namespace app {

class VsyncWatch {
public:
    // `requested`: the window asked for vsync and the driver accepted; `refreshSeconds`: the display's refresh
    // period (unknown when 0, then 1/60 s is assumed).
    VsyncWatch(bool requested, double refreshSeconds);

    // Called with each frame's real duration.
    void frameTook(double seconds);
    // True while vsync is taken to pace the frames.
    bool paces() const { return paces_; }

    // A frame shorter than this share of the refresh period was not held back by vsync.
    static constexpr double FastShare = 0.75;
    // This many fast frames among the last `Window` prove it.
    static constexpr int FastFramesThatProve = 4;
    static constexpr std::size_t Window = 16;

private:
    bool paces_;
    double fastBelow_;
    std::array<bool, Window> fast_{};
    std::size_t next_ = 0;
    int fastCount_ = 0;
};

}  // namespace app

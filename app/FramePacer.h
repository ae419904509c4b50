#pragma once
// Measures each frame's real duration; when asked to, first sleeps so that frames come 60 a second.

#include <chrono>
#include <thread>

namespace app {

class FramePacer {
public:
    explicit FramePacer(double frameSeconds) : frame_(frameSeconds) {}

    // The real seconds since the last call (or since the pacer was made).
    double next(bool sleep) {
        using namespace std::chrono;
        const auto target = last_ + duration_cast<steady_clock::duration>(frame_);
        if (sleep) std::this_thread::sleep_until(target);
        const auto now = steady_clock::now();
        const double seconds = duration<double>(now - last_).count();
        last_ = now;
        return seconds;
    }

private:
    std::chrono::duration<double> frame_;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

}  // namespace app

#include "app/VsyncWatch.h"

namespace app {

VsyncWatch::VsyncWatch(bool requested, double refreshSeconds)
    : paces_(requested), fastBelow_(FastShare * (refreshSeconds > 0.0 ? refreshSeconds : 1.0 / 60.0)) {}

void VsyncWatch::frameTook(double seconds) {
    if (!paces_) return;
    // A sliding window, so that a driver that queues a frame or two at the start is not taken for no vsync.
    const bool fast = seconds < fastBelow_;
    fastCount_ += static_cast<int>(fast) - static_cast<int>(fast_[next_]);
    fast_[next_] = fast;
    next_ = (next_ + 1) % Window;
    if (fastCount_ >= FastFramesThatProve) paces_ = false;
}

}  // namespace app

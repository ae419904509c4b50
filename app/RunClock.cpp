/*
 * Once set() or advance() creates manual_, no method here goes back to the machine's clock.
 */
#include "app/RunClock.h"

namespace app {

void RunClock::set(engine::DateTime time) {
    if (manual_)
        manual_->set(time);
    else
        manual_.emplace(time);
}

void RunClock::advance(double seconds) {
    // Starts from the machine's present time, so `seconds` offsets that.
    if (!manual_) manual_.emplace(system_.now());
    manual_->advance(seconds);
}

void RunClock::frameElapsed(double realSeconds) {
    if (manual_) manual_->advance(realSeconds);
}

}  // namespace app

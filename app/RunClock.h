#pragma once
// The local clock of one run: the machine's clock, until a setting or a script sets it; from then on it
// starts at the time set and advances with the run's real time, frame by frame.

#include "engine/core/Clock.h"

#include <optional>

namespace app {

class RunClock final : public engine::Clock {
public:
    engine::DateTime now() const override { return manual_ ? manual_->now() : system_.now(); }
    void set(engine::DateTime time);
    // Moves a set clock, or sets it to the machine's time moved by `seconds`.
    void advance(double seconds);
    // Called after each frame with its real duration; moves only a clock that was set.
    void frameElapsed(double realSeconds);
    bool isSet() const { return manual_.has_value(); }

private:
    engine::SystemClock system_;
    std::optional<engine::ManualClock> manual_;
};

}  // namespace app

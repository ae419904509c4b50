#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::beginFrame(double realSeconds) {
    realSeconds = std::max(realSeconds, 0.0);
    unscaledDeltaTime_ = realSeconds;
    unscaledTime_ += realSeconds;
    deltaTime_ = std::min(realSeconds, MaximumFrameTime) * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;
}

// A small tolerance so that fifty 0.02 s steps fit in one second of summed frame times.
bool Time::nextFixedStepDue() const { return fixedTime_ + FixedStep <= time_ + 1e-9; }

void Time::beginFixedStep() {
    fixedTime_ += FixedStep;
    inFixedStep_ = true;
}

}  // namespace engine

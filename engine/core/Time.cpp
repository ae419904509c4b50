#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Time::beginFrame(double realSeconds) {
    realSeconds = std::max(realSeconds, 0.0);
    unscaledDeltaTime_ = realSeconds;
    unscaledTime_ += realSeconds;
    deltaTime_ = std::min(realSeconds, MaximumFrameTime) * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;
    stepsThisFrame_ = 0;
}

// A small tolerance so that fifty 0.02 s steps fit in one second of summed frame times.
bool Time::nextFixedStepDue() {
    if (fixedTime_ + FixedStep > time_ + 1e-9) return false;
    if (stepsThisFrame_ < MaximumFixedStepsPerFrame) return true;
    fixedTime_ += std::floor((time_ + 1e-9 - fixedTime_) / FixedStep) * FixedStep;
    return false;
}

void Time::beginFixedStep() {
    ++stepsThisFrame_;
    fixedTime_ += FixedStep;
    inFixedStep_ = true;
}

}  // namespace engine

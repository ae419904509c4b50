#pragma once
// Game time and real time. Game time advances by each frame's real duration, capped at 1/3 s, times the
// time scale; real time ignores both. Inside a physics-step hook the frame time reads as the step length.

#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr double FixedStep = 0.02;         // seconds of game time per physics step
    static constexpr double MaximumFrameTime = 1.0 / 3.0;
    // Timed waits, delayed calls and delayed destructions count as due this close to their due time, so that
    // rounding in summed frame times and in float delays cannot make them one frame late.
    static constexpr double DueTolerance = 1e-6;
    // A frame runs at most this many physics steps; game time beyond them is dropped for physics, so a huge time
    // scale or a long stall slows the game down instead of hanging it.
    static constexpr int MaximumFixedStepsPerFrame = 50;
    // Time scales are clamped to 0 .. this.
    static constexpr float MaximumTimeScale = 100.0f;

    // Game time of this frame (the physics step inside physics-step hooks).
    float deltaTime() const { return static_cast<float>(inFixedStep_ ? FixedStep : deltaTime_); }
    // Real duration of this frame.
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double unscaledTime() const { return unscaledTime_; }
    double fixedTime() const { return fixedTime_; }
    float fixedDeltaTime() const { return static_cast<float>(FixedStep); }
    std::int64_t frameCount() const { return frameCount_; }

    float timeScale() const { return timeScale_; }
    // Negative scales (and NaN) are treated as 0, scales above MaximumTimeScale as that.
    void setTimeScale(float scale) { timeScale_ = scale > 0.0f ? (scale < MaximumTimeScale ? scale : MaximumTimeScale) : 0.0f; }

    // The world's frame loop drives these.
    void beginFrame(double realSeconds);
    // True while a step is due and the frame has steps left; past the cap it drops the steps still due.
    bool nextFixedStepDue();
    void beginFixedStep();
    void endFixedStep() { inFixedStep_ = false; }
    bool inFixedStep() const { return inFixedStep_; }

private:
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double deltaTime_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    double fixedTime_ = 0.0;
    float timeScale_ = 1.0f;
    std::int64_t frameCount_ = 0;
    int stepsThisFrame_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine

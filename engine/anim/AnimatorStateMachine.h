#pragma once
// The playing side of one animator: which state plays and how far, the blend into the next one, the choice of
// transitions, and what each advance crosses (events) and moves (root motion). It knows nothing of objects.
//
// An advance plays the current state, and during a blend the incoming one too, by their speeds; ends a blend
// that has run its duration; and then, when no blend is running, takes the first transition that applies (one
// per advance). Events of both states fire during a blend: an attack's impact frame fires even while the
// attack blends out, as in the common engines.

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorParameters.h"

#include <optional>
#include <vector>

namespace engine {

// One state being played. Times are seconds of play since the state began (its start offset included), never
// wrapped, so that every crossing of an event or an exit time is seen exactly once.
struct StatePlayback {
    int state = 0;
    double time = 0.0;
    double previousTime = 0.0;  // before the last advance
    bool fresh = true;          // nothing played yet: events at the starting time still fire
};

class AnimatorStateMachine {
public:
    // Starts over in the controller's default state at time 0.
    void reset(const AnimatorController& controller);
    // Jumps to `state` at `normalizedTime` (below 0, or not a number, is 0), dropping any blend.
    void play(int state, float normalizedTime);

    // Advances by `seconds` of the animator's time (above 0). Appends the events crossed, the current state's
    // before the incoming state's, each in time order; returns the root's movement, blended by weight.
    RootMotionDelta advance(double seconds, AnimatorParameters& parameters, std::vector<const AnimationEvent*>& events);

    const AnimatorController& controller() const { return *controller_; }
    const StatePlayback& current() const { return current_; }
    // The state being blended in, if any.
    const std::optional<StatePlayback>& next() const { return next_; }
    // The incoming state's share of the pose, 0 to 1, rising linearly over the blend; 0 without a blend.
    float blendWeight() const;
    // The state that a blend finished leaving in the last advance, if one did: its last pose is the blend at
    // weight 1, which puts the bones only it keyed back to their own pose.
    const std::optional<StatePlayback>& blendedOut() const { return blendedOut_; }

    const AnimatorState& stateOf(const StatePlayback& playback) const;
    // Whole loops played plus the fraction of the current one; it passes 1 on a non-looping state that ended.
    double normalizedTime(const StatePlayback& playback) const;
    // The time within the clip that the playback shows.
    double clipTime(const StatePlayback& playback) const;

private:
    RootMotionDelta playFor(StatePlayback& playback, double seconds, const AnimatorParameters& parameters,
                            std::vector<const AnimationEvent*>& events) const;
    bool exitReached(const AnimatorTransition& transition) const;
    bool applies(const AnimatorTransition& transition, const AnimatorParameters& parameters) const;
    const AnimatorTransition* chooseTransition(const AnimatorParameters& parameters) const;
    void take(const AnimatorTransition& transition, AnimatorParameters& parameters);
    StatePlayback startAt(int state, double normalizedTime) const;

    const AnimatorController* controller_ = nullptr;
    StatePlayback current_;
    std::optional<StatePlayback> next_;
    std::optional<StatePlayback> blendedOut_;
    double blendElapsed_ = 0.0;
    double blendDuration_ = 0.0;
};

}  // namespace engine

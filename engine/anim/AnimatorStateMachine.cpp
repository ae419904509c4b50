/*
 * Plays one animator's states: it keeps how far the current state and, during a blend, the
 * incoming one have run, and moves between them by the controller's transitions. An advance plays
 * them through playFor, which gathers events and root motion, then ends a blend that has run out,
 * and only then looks for a transition through chooseTransition, applies and take. A blend is
 * running exactly while next_ holds a value. reset must come first, because play and advance read
 * the controller through the pointer it stores, and that controller must outlive its use here.
 */
#include "engine/anim/AnimatorStateMachine.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AnimatorStateMachine::reset(const AnimatorController& controller) {
    controller_ = &controller;
    current_ = startAt(controller.defaultState, 0.0);
    next_.reset();
    blendedOut_.reset();
}

void AnimatorStateMachine::play(int state, float normalizedTime) {
    // Far-off or broken values would overflow the loop counts; a billion loops is further than any game plays.
    constexpr double Furthest = 1e9;
    const double start = normalizedTime > 0.0f ? std::min<double>(normalizedTime, Furthest) : 0.0;
    current_ = startAt(state, start);
    next_.reset();
    blendedOut_.reset();
}

// Turns a share of the clip into seconds: 0.5 of a 2 second clip starts at 1.0. Both times start
// equal, so exitReached sees no crossing before the state has played.
StatePlayback AnimatorStateMachine::startAt(int state, double normalizedTime) const {
    const double time = normalizedTime * controller_->states[static_cast<std::size_t>(state)].clip->length;
    return {state, time, time, true};
}

const AnimatorState& AnimatorStateMachine::stateOf(const StatePlayback& playback) const {
    return controller_->states[static_cast<std::size_t>(playback.state)];
}

double AnimatorStateMachine::normalizedTime(const StatePlayback& playback) const {
    return playback.time / stateOf(playback).clip->length;
}

double AnimatorStateMachine::clipTime(const StatePlayback& playback) const {
    const AnimatorState& state = stateOf(playback);
    return state.clip->localTime(playback.time, state.loop);
}

float AnimatorStateMachine::blendWeight() const {
    if (!next_) return 0.0f;
    // The divisor is above 0 here, because take sets next_ only for such a duration. The clamp
    // matters on the last step: 0.25 s elapsed of a 0.2 s blend would otherwise give 1.25.
    return static_cast<float>(std::clamp(blendElapsed_ / blendDuration_, 0.0, 1.0));
}

RootMotionDelta AnimatorStateMachine::advance(double seconds, AnimatorParameters& parameters,
                                              std::vector<const AnimationEvent*>& events) {
    blendedOut_.reset();
    RootMotionDelta moved = playFor(current_, seconds, parameters, events);
    if (next_) {
        const RootMotionDelta incoming = playFor(*next_, seconds, parameters, events);
        blendElapsed_ += seconds;
        const float weight = blendWeight();
        moved = {glm::mix(moved.position, incoming.position, weight),
                 glm::slerp(moved.rotation, incoming.rotation, weight)};
        // The incoming playback takes over with its times intact, so it carries on where the blend
        // brought it, and exitReached can still see the step it has just made.
        if (blendElapsed_ >= blendDuration_) {
            blendedOut_ = current_;
            current_ = *next_;
            next_.reset();
        }
    }
    // A blend that ended just above lets the new current state move on in the same advance. While
    // one still runs, nothing is taken and no trigger is consumed here.
    if (!next_)
        if (const AnimatorTransition* transition = chooseTransition(parameters)) take(*transition, parameters);
    return moved;
}

RootMotionDelta AnimatorStateMachine::playFor(StatePlayback& playback, double seconds,
                                              const AnimatorParameters& parameters,
                                              std::vector<const AnimationEvent*>& events) const {
    const AnimatorState& state = stateOf(playback);
    double rate = state.speed;
    if (state.speedParameter >= 0) rate *= parameters.real(state.speedParameter);
    playback.previousTime = playback.time;
    // A speed of 0 or below (or not a number) holds the state where it is; no frame plays more loops than a clip
    // reports, whatever the speed.
    const double furthest = AnimationClip::MaxLoopsPerFrame * static_cast<double>(state.clip->length);
    const double step = std::min(seconds * rate, furthest);
    // The negated test also catches not-a-number. previousTime already equals time, so a held
    // state shows no crossing, and it stays fresh until it first moves.
    if (!(step > 0.0)) return {};
    playback.time += step;
    state.clip->eventsBetween(playback.previousTime, playback.time, state.loop, playback.fresh, events);
    playback.fresh = false;
    return state.clip->rootMotionBetween(playback.previousTime, playback.time, state.loop);
}

// Below 1 on a looping state the exit point comes round every loop: it is reached from that point to the
// loop's end, or when the last advance passed it (possibly into a later loop).
bool AnimatorStateMachine::exitReached(const AnimatorTransition& transition) const {
    const double now = normalizedTime(current_);
    const double exit = transition.exitTime;
    // From 1 up the exit time counts total play, even on a looping state: 2.5 is reached midway
    // through the third loop and stays reached.
    if (!stateOf(current_).loop || exit >= 1.0) return now >= exit;
    const double before = current_.previousTime / stateOf(current_).clip->length;
    // With exit 0.9, a step from 0.85 to 1.05 skips the stretch from 0.9 to 1, but floor(0.15) = 0
    // exceeds floor(-0.05) = -1, so the crossing is seen.
    return now - std::floor(now) >= exit || std::floor(now - exit) > std::floor(before - exit);
}

// The conditions come first: they are cheaper than the exit time and most often what rules a transition out.
bool AnimatorStateMachine::applies(const AnimatorTransition& transition, const AnimatorParameters& parameters) const {
    for (const TransitionCondition& condition : transition.conditions)
        if (!parameters.holds(condition)) return false;
    return !transition.hasExitTime || exitReached(transition);
}

const AnimatorTransition* AnimatorStateMachine::chooseTransition(const AnimatorParameters& parameters) const {
    // Any-state transitions take precedence over the state's own, and within each list the first
    // that applies wins.
    for (int index : controller_->anyStateTransitions) {
        const AnimatorTransition& t = controller_->transitions[static_cast<std::size_t>(index)];
        if (t.to == current_.state && !t.canTransitionToSelf) continue;
        if (applies(t, parameters)) return &t;
    }
    for (int index : stateOf(current_).transitions) {
        const AnimatorTransition& t = controller_->transitions[static_cast<std::size_t>(index)];
        if (applies(t, parameters)) return &t;
    }
    return nullptr;
}

void AnimatorStateMachine::take(const AnimatorTransition& transition, AnimatorParameters& parameters) {
    parameters.consumeTriggers(transition);
    const StatePlayback destination = startAt(transition.to, transition.offset);
    // A cut leaves next_ empty; the destination first plays in the next advance.
    if (transition.duration <= 0.0f) {
        current_ = destination;
        return;
    }
    next_ = destination;
    blendElapsed_ = 0.0;
    blendDuration_ = transition.duration;
}

}  // namespace engine

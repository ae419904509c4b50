/*
 * Samples key-frame curves and works out which events and how much root movement a stretch of play
 * covers. Looping play is given in unwrapped seconds, which are split into a loop number and a
 * time within that loop. The curves must be sorted by time, since keys are found by binary search.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

template <class K>
auto keysAround(const std::vector<K>& keys, float time) {
    // Gives the first key strictly later than `time`, so a key exactly at `time` counts as the one
    // before.
    return std::upper_bound(keys.begin(), keys.end(), time, [](float t, const K& key) { return t < key.time; });
}

// The loop that play at `seconds` is in; play never runs backwards, so it is never below 0.
long long loopIndex(double seconds, double length) {
    return std::max(0LL, static_cast<long long>(std::floor(seconds / length)));
}

}  // namespace

glm::vec3 sampleKeys(const std::vector<Key<glm::vec3>>& keys, float time) {
    const auto after = keysAround(keys, time);
    // Needs at least one key: with an empty list this branch is taken and there is no front to
    // read.
    if (after == keys.begin()) return keys.front().value;
    if (after == keys.end()) return keys.back().value;
    const auto& a = *(after - 1);
    // The divisor is above 0 even when keys share a time, as a.time <= time < after->time. Keys at
    // 1 and 3 sampled at 1.5 give f = 0.25.
    const float f = (time - a.time) / (after->time - a.time);
    return glm::mix(a.value, after->value, f);
}

glm::quat sampleKeys(const std::vector<RotationKey>& keys, float time) {
    const auto after = keysAround(keys, time);
    if (after == keys.begin()) return keys.front().value;
    if (after == keys.end()) return keys.back().value;
    const auto& a = *(after - 1);
    const float f = (time - a.time) / (after->time - a.time);
    return slerpToNext(a, *after, f);
}

RootMotionDelta RootMotionDelta::then(const RootMotionDelta& next) const {
    // The next position is in the space where this stretch ended, so it is turned before being
    // added. Moving (1,0,0) with a quarter turn about z, twice over, ends at (1,1,0). Normalising
    // stops rounding errors from building up over many loops.
    return {position + rotation * next.position, glm::normalize(rotation * next.rotation)};
}

double AnimationClip::localTime(double seconds, bool loopPlay) const {
    if (!loopPlay) return std::clamp(seconds, 0.0, static_cast<double>(length));
    const double wrapped = std::fmod(seconds, static_cast<double>(length));
    // fmod keeps the sign of its input: with a length of 2, -0.5 stays -0.5 and becomes 1.5 here.
    return wrapped < 0.0 ? wrapped + length : wrapped;
}

void AnimationClip::eventsBetween(double from, double to, bool loopPlay, bool includeStart,
                                  std::vector<const AnimationEvent*>& out) const {
    if (events.empty() || to <= from) return;
    // Leaving out the start and including the end lets consecutive stretches report an event on
    // their shared border once.
    const auto crossed = [&](double at) { return (at > from || (includeStart && at == from)) && at <= to; };
    if (!loopPlay) {
        for (const AnimationEvent& event : events)
            if (crossed(event.time)) out.push_back(&event);
        return;
    }
    const long long last = loopIndex(to, length);
    // After a huge jump only the latest loops are scanned, and events of earlier ones are dropped.
    // With a length of 2, going from 1.5 to 2.5 scans loops 0 and 1: an event at 2 fires in loop
    // 0, one at 0.5 fires in loop 1.
    const long long first = std::max(loopIndex(from, length), last - MaxLoopsPerFrame);
    for (long long loopNumber = first; loopNumber <= last; ++loopNumber) {
        const double loopStart = static_cast<double>(loopNumber) * length;
        for (const AnimationEvent& event : events)
            if (crossed(loopStart + event.time)) out.push_back(&event);
    }
}

RootMotionDelta AnimationClip::rootMotionWithinLoop(double from, double to) const {
    const auto at = [&](double t) {
        const float time = static_cast<float>(t);
        RootMotionDelta pose;
        if (!rootMotion.positions.empty()) pose.position = sampleKeys(rootMotion.positions, time);
        if (!rootMotion.rotations.empty()) pose.rotation = sampleKeys(rootMotion.rotations, time);
        return pose;
    };
    const RootMotionDelta start = at(from);
    const RootMotionDelta end = at(to);
    // Undoing the start's rotation makes the result relative to the start pose, the form that
    // `then` can chain.
    const glm::quat back = glm::inverse(start.rotation);
    return {back * (end.position - start.position), glm::normalize(back * end.rotation)};
}

RootMotionDelta AnimationClip::rootMotionBetween(double from, double to, bool loopPlay) const {
    if (rootMotion.empty() || to <= from) return {};
    if (!loopPlay) return rootMotionWithinLoop(localTime(from, false), localTime(to, false));
    const double span = length;
    const long long first = loopIndex(from, span);
    const long long last = loopIndex(to, span);
    const double firstStart = static_cast<double>(first) * span;
    if (first == last) return rootMotionWithinLoop(from - firstStart, to - firstStart);
    // Chains the rest of the first loop, the whole loops between and the beginning of the last.
    // With a length of 2, going from 1.5 to 6.5 joins 1.5 to 2, two whole loops, and 0 to 0.5.
    RootMotionDelta moved = rootMotionWithinLoop(from - firstStart, span);
    const RootMotionDelta wholeLoop = rootMotionWithinLoop(0.0, span);
    const long long wholeLoops = std::min<long long>(last - first - 1, MaxLoopsPerFrame);
    for (long long i = 0; i < wholeLoops; ++i) moved = moved.then(wholeLoop);
    return moved.then(rootMotionWithinLoop(0.0, to - static_cast<double>(last) * span));
}

}  // namespace engine

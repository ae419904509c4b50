/*
 * Expands a 64-bit seed into four state words and draws every number, whole or float, from next().
 * Results repeat only when the same calls are made in the same order, since each draw advances the
 * state.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {

std::uint64_t splitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::reseed(std::uint64_t seed) {
    // splitMix advances the local seed by reference, so the four words differ and cannot all be
    // zero, a state next() would never leave.
    for (auto& word : state_) word = splitMix(seed);
}

// xoshiro256**: small, fast and well distributed.
std::uint64_t Random::next() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    // Taken before state_[1] changes; the updates below build on each other, so their order
    // matters.
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened first: from INT_MIN to INT_MAX the difference does not fit an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // For a span of 10 the six highest outputs are redrawn; otherwise remainders 0 to 5 would come
    // up slightly more often.
    std::uint64_t r;
    do r = next();
    while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 gives both ends inclusive.
    return static_cast<float>(next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

}  // namespace engine

#pragma once
// The one seedable random source. Results depend only on the seed, on every platform and compiler
// (the generator and the mapping to ranges are our own, not the standard library's distributions).

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed) { reseed(seed); }
    void reseed(std::uint64_t seed);

    // A whole number from `min` up to but not including `maxExclusive`; `min` when the range is empty.
    int range(int min, int maxExclusive);
    // A float from `min` to `max`, both included.
    float range(float min, float max);
    // A float from 0 to 1, both included.
    float value();

    std::uint64_t next();  // the raw 64-bit output

private:
    std::uint64_t state_[4];
};

}  // namespace engine

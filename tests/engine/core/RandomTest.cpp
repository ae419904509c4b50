// The seedable random source: half-open whole-number ranges, inclusive float ranges, and repeatable sequences.

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

namespace engine {
namespace {

TEST(Random, AWholeNumberRangeIncludesItsMinimumAndExcludesItsMaximum) {
    Random random(7);
    std::set<int> seen;
    // 20000 draws over 50 values give about 400 of each, and the seed is fixed, so the check for
    // all 50 values does not depend on luck.
    for (int i = 0; i < 20000; ++i) {
        const int n = random.range(50, 100);
        ASSERT_GE(n, 50);
        ASSERT_LT(n, 100);
        seen.insert(n);
    }
    EXPECT_EQ(seen.size(), 50u) << "every value from 50 to 99 comes up";
}

TEST(Random, AnEmptyOrReversedRangeGivesItsMinimum) {
    Random random(7);
    EXPECT_EQ(random.range(5, 5), 5);
    // A reversed range is not swapped: the result is the first argument, 5, not the smaller one.
    EXPECT_EQ(random.range(5, 2), 5);
}

TEST(Random, TheWidestRangeStaysInsideIt) {
    Random random(3);
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The width of this range, 2^32 - 1, does not fit in an int, so computing it in int would
        // overflow.
        const int n = random.range(INT32_MIN, INT32_MAX);
        ASSERT_LT(n, INT32_MAX);
        negative = negative || n < 0;
        positive = positive || n > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, AFloatRangeStaysWithinBothEnds) {
    Random random(11);
    // Each starts at the opposite end, so the first draw can already move both.
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 10000; ++i) {
        const float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
        const float r = random.range(-2.0f, 3.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 3.0f);
    }
    // Evenly spread, 10000 draws put about 100 values below 0.01 and as many above 0.99.
    EXPECT_LT(low, 0.01f);
    EXPECT_GT(high, 0.99f);
}

// Combines a ranged draw with a raw one in each value, so one comparison of sequences covers both
// kinds.
std::vector<std::uint64_t> drawn(Random& random) {
    std::vector<std::uint64_t> values;
    for (int i = 0; i < 100; ++i) values.push_back(static_cast<std::uint64_t>(random.range(0, 1000)) ^ random.next());
    return values;
}

TEST(Random, TheSameSeedGivesTheSameSequenceAndAnotherSeedAnother) {
    Random a(42), b(42), c(43);
    const auto first = drawn(a);
    EXPECT_EQ(first, drawn(b));
    EXPECT_NE(first, drawn(c));

    // By now a has advanced by a hundred rounds, so only a full reset of its state can repeat the
    // first sequence.
    a.reseed(42);
    EXPECT_EQ(drawn(a), first) << "reseeding starts the sequence over";
}

}  // namespace
}  // namespace engine

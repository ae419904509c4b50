// Rotation keys linked once when a clip is read sample to exactly what a full slerp gives, on every path the
// slerp takes: apart, nearly parallel, equal, and the other sign (the shorter way round).

#include "engine/anim/RotationKey.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cstring>
#include <string>
#include <vector>

namespace engine {
namespace {

struct SpanCase {
    const char* name;
    glm::vec3 fromDegrees;
    glm::vec3 toDegrees;
    bool negateTo;  // the same rotation, written as the other quaternion
};

void PrintTo(const SpanCase& c, std::ostream* out) { *out << c.name; }

// Compares the raw bytes of all four floats, which is stricter than ==: 0.0 and -0.0 count as
// different, and no rounding difference gets through.
bool sameBits(const glm::quat& a, const glm::quat& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class LinkedSpan : public ::testing::TestWithParam<SpanCase> {};

TEST_P(LinkedSpan, SamplesAsAFullSlerp) {
    const glm::quat from(glm::radians(GetParam().fromDegrees));
    glm::quat to(glm::radians(GetParam().toDegrees));
    // Negating all four components keeps the rotation but flips the sign of its dot product with
    // from, so the slerp has to turn one end round.
    if (GetParam().negateTo) to = -to;
    std::vector<RotationKey> keys{{0.0f, from}, {1.0f, to}};
    linkRotationKeys(keys);
    // With an unlinked first key the loop would compare one full slerp with another and say
    // nothing about linked keys.
    ASSERT_TRUE(keys[0].linked);
    for (float f : {0.0f, 0.1f, 0.25f, 1.0f / 3.0f, 0.5f, 0.77f, 0.999f, 1.0f}) {
        const glm::quat expected = glm::slerp(from, to, f);
        const glm::quat sampled = slerpToNext(keys[0], keys[1], f);
        EXPECT_TRUE(sameBits(sampled, expected)) << "at " << f << ": " << sampled.w << " " << sampled.x << " "
                                                 << sampled.y << " " << sampled.z << " against " << expected.w
                                                 << " " << expected.x << " " << expected.y << " " << expected.z;
    }
}

// NearlyParallel is 0.001 degrees apart, so the cosine between the quaternions is within float
// epsilon of 1 and glm::slerp mixes linearly instead of dividing by a sine near zero.
// EqualOtherSign reaches the same branch after its sign change.
INSTANTIATE_TEST_SUITE_P(
    Spans, LinkedSpan,
    ::testing::Values(SpanCase{"Apart", {0, 0, 0}, {0, 90, 0}, false},
                      SpanCase{"Wide", {-30, 10, 5}, {40, 170, -20}, false},
                      SpanCase{"OtherSign", {0, 20, 0}, {10, 120, 0}, true},
                      SpanCase{"NearlyParallel", {0, 45, 0}, {0, 45.001f, 0}, false},
                      SpanCase{"Equal", {12, 34, 56}, {12, 34, 56}, false},
                      SpanCase{"EqualOtherSign", {12, 34, 56}, {12, 34, 56}, true}),
    [](const ::testing::TestParamInfo<SpanCase>& span) { return std::string(span.param.name); });

TEST(RotationKeys, AnUnlinkedKeySlerpsInFull) {
    const RotationKey from{0.0f, glm::quat(glm::radians(glm::vec3(0, 10, 0)))};
    const RotationKey to{1.0f, glm::quat(glm::radians(glm::vec3(0, 80, 0)))};
    EXPECT_TRUE(sameBits(slerpToNext(from, to, 0.4f), glm::slerp(from.value, to.value, 0.4f)));
}

}  // namespace
}  // namespace engine

// The easing helpers of the unit effects and the camera shake's key-frame curve.

#include "../unit/UnitTestWorld.h"

#include "game/maths/AnimationCurve.h"
#include "game/maths/MathUtilities.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game::testing {
namespace {

// Runs the easing functions and the key-frame curve over tables of inputs and expected results.
// Each table row becomes a test of its own: GoogleTest hands it to the TEST_P body, which makes
// one call and compares the result within a small tolerance. A curve without keys is tested apart,
// with an exact comparison.
struct EaseCase {
    const char* name;
    float (*ease)(float, float, float);
    float v;
    float expected;
};

void PrintTo(const EaseCase& c, std::ostream* out) { *out << c.name; }

class UnitEasingTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(UnitEasingTest, MapsTheFractionOntoTheRange) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(c.ease(10.0f, 20.0f, c.v), c.expected, 1e-4f);
}

// With the range 10 to 20 a result is 10 plus ten times the eased fraction, so a lost start value
// would show. At 0.5 Sinerp is ahead of the straight line, 10 + 10·0.7071 = 17.071, and Coserp
// behind it at 12.929.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnitEasingTest,
    ::testing::Values(EaseCase{"LerpMiddle", MathUtilities::lerp, 0.25f, 12.5f},
                      EaseCase{"LerpClampsBelow", MathUtilities::lerp, -1.0f, 10.0f},
                      EaseCase{"LerpClampsAbove", MathUtilities::lerp, 2.0f, 20.0f},
                      EaseCase{"SinerpStart", MathUtilities::Sinerp, 0.0f, 10.0f},
                      EaseCase{"SinerpEasesOut", MathUtilities::Sinerp, 0.5f, 10.0f + 10.0f * std::sqrt(0.5f)},
                      EaseCase{"SinerpEnd", MathUtilities::Sinerp, 1.0f, 20.0f},
                      EaseCase{"CoserpEasesIn", MathUtilities::Coserp, 0.5f, 10.0f + 10.0f * (1.0f - std::sqrt(0.5f))},
                      EaseCase{"CoserpEnd", MathUtilities::Coserp, 1.0f, 20.0f}),
    CaseName());

struct CurveCase {
    const char* name;
    float time;
    float expected;
};

void PrintTo(const CurveCase& c, std::ostream* out) { *out << c.name; }

class UnitCurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(UnitCurveTest, InterpolatesLinearlyAndHoldsTheEnds) {
    // Two keys share the time 0.3, which makes a step; at 0.3 itself the later one in the list
    // counts, so 4. At 0.2 the value is halfway from 1 to -1, so 0, and at 0.4 halfway from 4 to
    // 0, so 2.
    const AnimationCurve curve{
        {Keyframe{0.1f, 1.0f}, Keyframe{0.3f, -1.0f}, Keyframe{0.3f, 4.0f}, Keyframe{0.5f, 0.0f}}};
    EXPECT_NEAR(curve.evaluate(GetParam().time), GetParam().expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnitCurveTest,
                         ::testing::Values(CurveCase{"BeforeFirstKey", 0.0f, 1.0f}, CurveCase{"Between", 0.2f, 0.0f},
                                           CurveCase{"StepTakesTheLaterKey", 0.3f, 4.0f},
                                           CurveCase{"AfterTheStep", 0.4f, 2.0f},
                                           CurveCase{"AfterLastKey", 9.0f, 0.0f}),
                         CaseName());

TEST(UnitCurveEmptyTest, NoKeysIsZero) { EXPECT_EQ(AnimationCurve{}.evaluate(0.2f), 0.0f); }

}  // namespace
}  // namespace game::testing

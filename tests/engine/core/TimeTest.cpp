// Game time against real time: how the time scale stretches waits, and how many physics steps a frame runs.

#include "CoreTestSupport.h"

#include <cmath>

namespace engine::testing {
namespace {

// What framesUntil returns when its limit passes and the condition has not come true.
constexpr int Never = -1;

using GameTime = WorldTest;

struct WaitCase {
    const char* name;
    float timeScale;
    bool realSeconds;
    int expectedFrames;  // at 60 frames a second, for a wait of one second
};

void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.name; }

class TimedWait : public WorldTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(TimedWait, OneSecondTakesAsManyFramesAsTheTimeScaleAllows) {
    const WaitCase& c = GetParam();
    Recorder& hero = spawn("Hero");
    // Set before the wait begins, so the whole second passes at this scale.
    world_.time().setTimeScale(c.timeScale);
    hero.startRoutine(noteAfter(c.realSeconds ? waitRealSeconds(1.0) : waitSeconds(1.0), "over"));

    // The limit of 1000 lies well above the longest finite wait, 300 frames, so -1 does mean that
    // the wait was not going to end.
    EXPECT_EQ(framesUntil([] { return timesNoted("over") > 0; }, 1000), c.expectedFrames);
}

// A wait in game seconds takes 60 frames divided by the scale: at 0.2 that is 300, and at 0 it
// does not end. A wait in real seconds takes 60 at any of these scales.
INSTANTIATE_TEST_SUITE_P(Scales, TimedWait,
                         ::testing::Values(WaitCase{"GameSecondsAtFullSpeed", 1.0f, false, 60},
                                           WaitCase{"GameSecondsAtOneFifth", 0.2f, false, 300},
                                           WaitCase{"GameSecondsWhilePaused", 0.0f, false, Never},
                                           WaitCase{"RealSecondsWhilePaused", 0.0f, true, 60},
                                           WaitCase{"RealSecondsAtOneFifth", 0.2f, true, 60},
                                           WaitCase{"RealSecondsSpedUp", 2.0f, true, 60}),
                         CaseName{});

struct StepCase {
    const char* name;
    double frameSeconds;
    float timeScale;
    int frames;
    int expectedSteps;
};

void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

class PhysicsSteps : public WorldTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PhysicsSteps, AFrameRunsAsManyStepsAsItsGameTimeAllows) {
    const StepCase& c = GetParam();
    int steps = 0;
    // Counts the physics steps: the action runs once in each fixedUpdate of this one object.
    spawn("Body").actions["fixedUpdate"] = [&] { ++steps; };
    world_.time().setTimeScale(c.timeScale);

    frames(c.frames, c.frameSeconds);

    EXPECT_EQ(steps, c.expectedSteps);
}

// The expected steps are the game time divided by the step of 0.02 s, rounded down. Thirty frames
// at 30 a second and double speed make 2 s, so 100 steps. A frame of 1 s counts as a third of a
// second: 0.333 / 0.02 is 16.7, so 16 steps.
INSTANTIATE_TEST_SUITE_P(Frames, PhysicsSteps,
                         ::testing::Values(StepCase{"OneSecondAt60Fps", 1.0 / 60.0, 1.0f, 60, 50},
                                           StepCase{"OneSecondAt60FpsPaused", 1.0 / 60.0, 0.0f, 60, 0},
                                           StepCase{"OneSecondAt50FpsAtOneFifth", 0.02, 0.2f, 50, 10},
                                           StepCase{"OneSecondAt30FpsDoubleSpeed", 1.0 / 30.0, 2.0f, 30, 100},
                                           StepCase{"ALongFrameIsCappedAtAThird", 1.0, 1.0f, 1, 16},
                                           // Clamped to 100: 83 steps due a frame, 50 run, the rest dropped.
                                           StepCase{"AHugeTimeScaleIsCappedPerFrame", 1.0 / 60.0, 1e30f, 2, 100},
                                           StepCase{"ANotANumberTimeScaleStops", 1.0 / 60.0, std::nanf(""), 10, 0}),
                         CaseName{});

// Each frame adds 0.02 * 0.2 = 0.004 s of game time, so five frames fill one step of 0.02 s. The
// part of a step left over must carry from frame to frame, or no step would ever run.
TEST_F(GameTime, AtOneFifthSpeedAt50FpsEveryFifthFrameRunsOneStep) {
    int steps = 0;
    spawn("Body").actions["fixedUpdate"] = [&] { ++steps; };
    world_.time().setTimeScale(0.2f);

    std::vector<int> stepsPerFrame;
    for (int i = 0; i < 20; ++i) {
        // The difference across one frame gives that frame's own steps, so the pattern is checked
        // and not just the total of four.
        const int before = steps;
        world_.frame(0.02);
        stepsPerFrame.push_back(steps - before);
    }

    EXPECT_EQ(stepsPerFrame, (std::vector<int>{0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
}

// The frame of 0.1 s at half speed is 0.05 s of game time, which holds two steps of 0.02 s and
// leaves 0.01 s over. Both update and lateUpdate must read 0.05 again after the steps have read
// 0.02, which gives two entries in each list.
TEST_F(GameTime, FrameTimeReadsAsTheStepInsidePhysicsStepsAndAsTheScaledFrameOutside) {
    Recorder& body = spawn("Body");
    std::vector<float> stepDeltas;
    std::vector<float> frameDeltas;
    body.actions["fixedUpdate"] = [&] { stepDeltas.push_back(world_.time().deltaTime()); };
    body.actions["update"] = [&] { frameDeltas.push_back(world_.time().deltaTime()); };
    body.actions["lateUpdate"] = [&] { frameDeltas.push_back(world_.time().deltaTime()); };
    world_.time().setTimeScale(0.5f);

    world_.frame(0.1);

    EXPECT_EQ(stepDeltas, (std::vector<float>{0.02f, 0.02f}));
    EXPECT_EQ(frameDeltas, (std::vector<float>{0.05f, 0.05f}));
    EXPECT_FLOAT_EQ(world_.time().unscaledDeltaTime(), 0.1f);
}

// Game time is cut to a third of a second, and real time keeps the full second. Fixed time stands
// at 16 * 0.02 = 0.32, behind game time by the part that does not fill a step.
TEST_F(GameTime, ALongFrameAdvancesGameTimeByAThirdOfASecondAndRealTimeByAll) {
    world_.frame(1.0);

    EXPECT_FLOAT_EQ(world_.time().deltaTime(), 1.0f / 3.0f);
    EXPECT_NEAR(world_.time().time(), 1.0 / 3.0, 1e-12);
    EXPECT_DOUBLE_EQ(world_.time().unscaledTime(), 1.0);
    EXPECT_NEAR(world_.time().fixedTime(), 0.32, 1e-9);
}

TEST_F(GameTime, ANegativeTimeScaleStopsTimeInsteadOfRunningItBackwards) {
    // Moves game time off zero first, so that there is something to run backwards from.
    world_.frame(Frame60);
    const double before = world_.time().time();
    world_.time().setTimeScale(-1.0f);

    frames(10);

    EXPECT_EQ(world_.time().timeScale(), 0.0f);
    // Exact equality is right here: at scale 0 the frames must leave the value untouched.
    EXPECT_EQ(world_.time().time(), before);
}

// The scale is clamped to 100, so the burst frame is 1.67 s of game time with 83 steps due, of
// which 50 run. The 60 normal frames after it make one second and must run their own 50 steps. Had
// the other 33 been kept, the count would be higher.
TEST_F(GameTime, StepsDroppedPastTheCapAreNotMadeUpLater) {
    int steps = 0;
    spawn("Body").actions["fixedUpdate"] = [&] { ++steps; };
    world_.time().setTimeScale(1e9f);
    world_.frame(Frame60);
    world_.time().setTimeScale(1.0f);
    // Taken before the normal frames, so that the burst and what follows are counted apart.
    const int afterBurst = steps;

    frames(60);

    EXPECT_EQ(world_.time().timeScale(), 1.0f);
    EXPECT_EQ(afterBurst, Time::MaximumFixedStepsPerFrame);
    EXPECT_EQ(steps - afterBurst, 50);
}

}  // namespace
}  // namespace engine::testing

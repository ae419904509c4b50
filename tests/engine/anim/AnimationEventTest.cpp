// Animation events: each fires exactly once per crossing of its time, whatever the frames look like, and calls
// its operation with its argument on the animator's object.

#include "AnimTestSupport.h"

#include <cmath>
#include <limits>

namespace engine::testing {
namespace {

// Plays small clips written as JSON, steps the world by chosen frame lengths and compares what the
// EventProbe noted with what the event times call for. Each test writes its clip and controller
// first, then calls spawnModel, which also sets the probe, and only then runs frames. The
// parameterized tests vary frame lengths and playback speed; the others cover arguments, time
// scale, blends and an operation that disables its own animator. Times enter the JSON through a
// stream with default precision, so at most six significant digits survive.
std::string seconds(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// One state and no transitions, so nothing but the clip's own time decides which events fire. The
// clip name goes in unescaped and must hold no quotes or backslashes.
std::string singleStateController(const std::string& clip) {
    return R"({"states": [{"name": "Only", "clip": ")" + clip + R"("}], "defaultState": "Only"})";
}

// The length, loop flag and event time go into the clip file, while the frames drive the world.
// The expected count is the total over all frames, not per frame.
struct CrossingCase {
    const char* name;
    double length;
    bool loop;
    double eventTime;
    std::vector<double> frames;  // game seconds of each frame
    int expectedFires;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in a failure instead of
// the struct's raw bytes.
void PrintTo(const CrossingCase& c, std::ostream* out) { *out << c.name; }

class EventCrossings : public AnimatorTest, public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(EventCrossings, FireOncePerCrossing) {
    const CrossingCase& c = GetParam();
    writeClip("Clip", R"({"length": )" + seconds(c.length) + R"(, "loop": )" + (c.loop ? "true" : "false") +
                          R"(, "events": [{"time": )" + seconds(c.eventTime) + R"(, "operation": "Ping"}]})");
    writeController("Single", singleStateController("Clip"));
    spawnModel("Single");

    // The first frame already advances the clip by its full length: {0.3, 0.3, 0.3} covers 0 to
    // 0.3, 0.3 to 0.6 and 0.6 to 0.9, so an event at 0.5 falls in the second.
    for (double frame : c.frames) world_.frame(frame);

    EXPECT_EQ(probe().count("Ping"), c.expectedFires);
}

std::vector<double> repeated(int count, double seconds) {
    return std::vector<double>(static_cast<std::size_t>(count), seconds);
}

// A frame includes the moment it ends on, and the next must not count it again: with {0.25, 0.25,
// 0.25} an event at 0.25 fires once. A looping clip counts each pass within a frame. With length
// 0.05 and one frame of 0.31, an event at 0.05 fires at 0.05, 0.10 and so on to 0.30, six times;
// one at 0 also fires at the very start, seven times; one at 0.02 fires last at 0.27, six times.
// Three frames of 0.31 reach 0.93, so 0.05, 0.15 and so on to 0.85 make nine.
INSTANTIATE_TEST_SUITE_P(
    Frames, EventCrossings,
    ::testing::Values(
        CrossingCase{"OneFrameSpansTheEvent", 1.0, false, 0.5, {0.3, 0.3, 0.3}, 1},
        CrossingCase{"ManySmallFramesAroundIt", 1.0, false, 0.5, repeated(120, 1.0 / 60.0), 1},
        CrossingCase{"FrameEndsExactlyOnIt", 1.0, false, 0.25, {0.25, 0.25, 0.25}, 1},
        CrossingCase{"AtTheStart", 1.0, false, 0.0, repeated(10, 0.05), 1},
        CrossingCase{"AtTheEndOfAClipThatStops", 1.0, false, 1.0, repeated(6, 0.3), 1},
        CrossingCase{"NotReachedYet", 1.0, false, 0.5, repeated(29, 1.0 / 60.0), 0},
        CrossingCase{"EveryLoop", 0.25, true, 0.1, repeated(60, 1.0 / 60.0), 4},
        CrossingCase{"AtTheWrapPointSeveralLoopsInOneFrame", 0.05, true, 0.05, {0.31}, 6},
        CrossingCase{"AtTheLoopStartSeveralLoopsInOneFrame", 0.05, true, 0.0, {0.31}, 7},
        CrossingCase{"MidLoopSeveralLoopsInOneFrame", 0.05, true, 0.02, {0.31}, 6},
        CrossingCase{"AcrossLoopsInSeveralBigFrames", 0.1, true, 0.05, {0.31, 0.31, 0.31}, 9}),
    CaseName{});

struct SpeedCase {
    const char* name;
    float speed;
    int expectedFires;
};

void PrintTo(const SpeedCase& c, std::ostream* out) { *out << c.name; }

class AbsurdSpeeds : public AnimatorTest, public ::testing::WithParamInterface<SpeedCase> {};

// Speeds come from parameters the game sets; a broken one holds the state or plays a bounded number of loops.
TEST_P(AbsurdSpeeds, NeitherStallTheFrameNorBreakTheAnimator) {
    writeClip("Beat", R"({"length": 1, "loop": true, "events": [{"time": 0.5, "operation": "Ping"}]})");
    writeController("Beat", R"({"parameters": [{"name": "Rate", "type": "float", "default": 1}],
        "states": [{"name": "Beat", "clip": "Beat", "speedParameter": "Rate"}], "defaultState": "Beat"})");
    Animator& animator = spawnModel("Beat");
    animator.setFloat("Rate", GetParam().speed);

    // At rate 1 this frame would end at 0.25, short of the event at 0.5, so a Ping can only come
    // from the speed. At -4 the step would be a whole loop backwards; zero Pings means the state
    // holds instead of playing in reverse.
    world_.frame(0.25);

    EXPECT_EQ(probe().count("Ping"), GetParam().expectedFires);
    // A NaN or infinite step added to the state's time would stay there for good, even after the
    // parameter is set to a sane value.
    EXPECT_TRUE(std::isfinite(animator.currentStateInfo().normalizedTime));
}

INSTANTIATE_TEST_SUITE_P(Cases, AbsurdSpeeds,
                         ::testing::Values(SpeedCase{"NotANumber", std::nanf(""), 0},
                                           SpeedCase{"Negative", -4.0f, 0},
                                           SpeedCase{"Infinite", std::numeric_limits<float>::infinity(),
                                                     AnimationClip::MaxLoopsPerFrame}),
                         CaseName{});

TEST_F(AnimatorTest, EventsCallTheirOperationWithTheirArgumentInTimeOrder) {
    // The events are listed out of time order, so the expected order has to come from their times
    // and not from the file.
    writeClip("Talk", R"({"length": 1, "events": [
        {"time": 0.4, "operation": "Scale", "float": 0.5},
        {"time": 0.1, "operation": "Ping"},
        {"time": 0.2, "operation": "Say", "string": "hi"},
        {"time": 0.3, "operation": "Add", "int": 3},
        {"time": 0.35, "operation": "NobodyHasThis"}]})");
    writeController("Talker", singleStateController("Talk"));
    spawnModel("Talker");

    world_.frame(0.3);
    EXPECT_EQ(probe().calls, (std::vector<std::string>{"Ping", "Say hi", "Add 3"}));
    // This frame runs from 0.3 to 0.6 and passes the operation the probe lacks at 0.35 before
    // Scale at 0.4. The unknown one must not keep the later one from firing.
    world_.frame(0.3);
    EXPECT_EQ(probe().calls, (std::vector<std::string>{"Ping", "Say hi", "Add 3", "Scale 0.5"}));
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesTimeEventsAndTransitions) {
    writeClip("Tick", R"({"length": 1, "loop": true, "events": [{"time": 0.1, "operation": "Ping"}]})");
    writeController("Ticker", R"({
        "parameters": [{"name": "Go", "type": "trigger"}],
        "states": [{"name": "Idle", "clip": "Tick"}, {"name": "Gone", "clip": "Tick"}],
        "defaultState": "Idle",
        "transitions": [{"from": "Idle", "to": "Gone", "conditions": [{"parameter": "Go", "mode": "set"}]}]})");
    Animator& animator = spawnModel("Ticker");
    world_.frame(0.05);
    const float before = animator.currentStateInfo().normalizedTime;

    world_.time().setTimeScale(0.0f);
    animator.setTrigger("Go");
    // One second of real time passes, a whole loop of the clip, yet scaled time adds nothing. The
    // trigger stays pending meanwhile.
    frames(30, 1.0 / 30.0);

    EXPECT_FLOAT_EQ(animator.currentStateInfo().normalizedTime, before);
    EXPECT_TRUE(animator.currentStateInfo().isName("Idle"));
    EXPECT_EQ(probe().count("Ping"), 0);

    world_.time().setTimeScale(1.0f);
    // Time goes on from 0.05 to 0.15 and crosses the event at 0.1. The trigger set during the
    // freeze is consumed now; both states use the same clip, yet just one Ping may come.
    world_.frame(0.1);
    EXPECT_EQ(probe().count("Ping"), 1);
    EXPECT_TRUE(animator.currentStateInfo().isName("Gone"));
}

// During a blend both states play: the one blending out still fires its events, and so does the one coming in.
TEST_F(AnimatorTest, BothStatesOfABlendFireTheirEvents) {
    writeClip("Out", R"({"length": 1, "events": [{"time": 0.3, "operation": "Say", "string": "out"}]})");
    writeClip("In", R"({"length": 1, "events": [{"time": 0.1, "operation": "Say", "string": "in"}]})");
    writeController("Blend", R"({
        "parameters": [{"name": "Go", "type": "trigger"}],
        "states": [{"name": "Out", "clip": "Out"}, {"name": "In", "clip": "In"}],
        "defaultState": "Out",
        "transitions": [{"from": "Out", "to": "In", "duration": 0.5,
                         "conditions": [{"parameter": "Go", "mode": "set"}]}]})");
    Animator& animator = spawnModel("Blend");
    world_.frame(0.2);
    animator.setTrigger("Go");
    world_.frame(0.05);
    ASSERT_TRUE(animator.isInTransition());

    // Out moves from 0.25 to 0.4 and crosses 0.3; In passes 0.1. The blend lasts 0.5 and is at
    // most 0.2 old, so both states are still playing.
    world_.frame(0.15);

    EXPECT_TRUE(animator.isInTransition());
    EXPECT_EQ(probe().calls, (std::vector<std::string>{"Say out", "Say in"}));
}

TEST_F(AnimatorTest, AnOperationThatSwitchesTheAnimatorOffStopsTheRestOfTheFramesEvents) {
    writeClip("Pair", R"({"length": 1, "events": [{"time": 0.1, "operation": "Ping"},
                                                 {"time": 0.2, "operation": "Say", "string": "late"}]})");
    writeController("Pair", singleStateController("Pair"));
    Animator& animator = spawnModel("Pair");
    // The reaction runs inside the event call, so the animator is disabled while its frame still
    // has the event at 0.2 to deliver.
    probe().reaction = [&](const std::string& call) {
        if (call == "Ping") animator.setEnabled(false);
    };

    world_.frame(0.3);

    EXPECT_EQ(probe().calls, (std::vector<std::string>{"Ping"}));
}

}  // namespace
}  // namespace engine::testing

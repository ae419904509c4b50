// Transitions: triggers are consumed by the transition that uses them, exit times wait for the normalised time,
// any-state transitions leave every state, conditions test their parameter, and play jumps at once.

#include "AnimTestSupport.h"

namespace engine::testing {
namespace {

constexpr double Eighth = 0.125;  // exact in binary, so frame sums land on exit times exactly

// Both clips last one second and carry no curves, since only state and time matter here. At normal
// speed a frame of 0.125 s therefore adds exactly 0.125 to the normalised time, and the frame
// counts in the tests can be read as eighths of a clip.
class Transitions : public AnimatorTest {
protected:
    Transitions() {
        writeClip("Loop", R"({"length": 1, "loop": true})");
        writeClip("Once", R"({"length": 1})");
    }
};

// Both links of the chain wait for the same trigger, so a trigger that outlived its first use
// would carry the animator straight through A into B.
TEST_F(Transitions, ATriggerServesOneTransitionOnly) {
    writeController("Chain", R"({
        "parameters": [{"name": "Go", "type": "trigger"}],
        "states": [{"name": "Idle", "clip": "Loop"}, {"name": "A", "clip": "Loop"}, {"name": "B", "clip": "Loop"}],
        "defaultState": "Idle",
        "transitions": [
            {"from": "Idle", "to": "A", "conditions": [{"parameter": "Go", "mode": "set"}]},
            {"from": "A", "to": "B", "conditions": [{"parameter": "Go", "mode": "set"}]}]})");
    Animator& animator = spawnModel("Chain");
    world_.frame(Eighth);

    animator.setTrigger("Go");
    // The first of the five frames takes Idle to A. The other four give A's own transition the
    // chance to fire on a leftover trigger, so being in A at the end shows that Go was used up.
    frames(5, Eighth);
    EXPECT_TRUE(animator.currentStateInfo().isName("A"));
    EXPECT_FALSE(animator.getBool("Go"));

    // Setting the trigger again takes the second link, which proves that A was held back by the
    // missing trigger and not by a broken transition.
    animator.setTrigger("Go");
    world_.frame(Eighth);
    EXPECT_TRUE(animator.currentStateInfo().isName("B"));
}

// Setting a trigger only marks it; transitions are decided during a frame. A reset before the next
// frame therefore leaves nothing to act on, while a trigger left set would have moved the animator
// to A.
TEST_F(Transitions, AResetTriggerFiresNothing) {
    writeController("Reset", R"({
        "parameters": [{"name": "Go", "type": "trigger"}],
        "states": [{"name": "Idle", "clip": "Loop"}, {"name": "A", "clip": "Loop"}],
        "defaultState": "Idle",
        "transitions": [{"from": "Idle", "to": "A", "conditions": [{"parameter": "Go", "mode": "set"}]}]})");
    Animator& animator = spawnModel("Reset");
    animator.setTrigger("Go");
    animator.resetTrigger("Go");

    frames(3, Eighth);

    EXPECT_TRUE(animator.currentStateInfo().isName("Idle"));
}

struct ExitCase {
    const char* name;
    bool loop;
    double exitTime;
    // This is exitTime divided by 0.125, rounded up to a whole frame, because time advances before
    // the exit point is checked. An exit time of 0.75 gives 6; 0.9 gives 7.2 and so 8.
    int framesUntilSwitch;  // frames of 1/8 s
};

void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.name; }

class ExitTimes : public Transitions, public ::testing::WithParamInterface<ExitCase> {};

// Stops one frame short of the expected switch and then runs that single frame, so a transition
// that comes early fails as surely as one that comes late. The transition has no conditions, which
// leaves the exit time alone to decide.
TEST_P(ExitTimes, WaitForTheNormalisedTime) {
    const ExitCase& c = GetParam();
    std::ostringstream exit;
    exit << c.exitTime;
    writeController("Exit", R"({
        "states": [{"name": "A", "clip": ")" + std::string(c.loop ? "Loop" : "Once") + R"("},
                   {"name": "B", "clip": "Loop"}],
        "defaultState": "A",
        "transitions": [{"from": "A", "to": "B", "hasExitTime": true, "exitTime": )" + exit.str() + "}]}");
    Animator& animator = spawnModel("Exit");

    frames(c.framesUntilSwitch - 1, Eighth);
    EXPECT_TRUE(animator.currentStateInfo().isName("A"));
    world_.frame(Eighth);
    EXPECT_TRUE(animator.currentStateInfo().isName("B"));
}

// An exit time above 1 counts whole loops: 1.5 is the middle of the second one, after 12 frames.
// In the last case the eighth frame goes from 0.875 to 1.0, so the position within the loop is
// back at 0 and never seen at 0.9 or beyond; the check has to cover the stretch the frame crossed.
INSTANTIATE_TEST_SUITE_P(Cases, ExitTimes,
                         ::testing::Values(ExitCase{"HalfwayThroughAClipThatStops", false, 0.5, 4},
                                           ExitCase{"AtTheEndOfAClipThatStops", false, 1.0, 8},
                                           ExitCase{"WithinTheFirstLoop", true, 0.75, 6},
                                           ExitCase{"InALaterLoop", true, 1.5, 12},
                                           ExitCase{"PassedOverByAFrameIntoTheNextLoop", true, 0.9, 8}),
                         CaseName{});

// Below 1 on a looping state the exit point comes round every loop; conditions not met at one are met later.
TEST_F(Transitions, AnExitTimeTransitionWaitsForItsConditionsToo) {
    writeController("Wait", R"({
        "parameters": [{"name": "Ready", "type": "bool"}],
        "states": [{"name": "A", "clip": "Loop"}, {"name": "B", "clip": "Loop"}],
        "defaultState": "A",
        "transitions": [{"from": "A", "to": "B", "hasExitTime": true, "exitTime": 0.75,
                         "conditions": [{"parameter": "Ready", "mode": "true"}]}]})");
    Animator& animator = spawnModel("Wait");
    // Nine frames reach 1.125. Ready is still false when 0.75 goes by, so the first exit point
    // passes unused.
    frames(9, Eighth);  // into the second loop, past the first exit point
    animator.setBool("Ready", true);

    // Four more frames reach 1.625, still short of the second exit point at 1.75. Staying in A
    // shows that a condition met late does not make up for the exit point already passed. The next
    // frame lands on 1.75 exactly.
    frames(4, Eighth);
    EXPECT_TRUE(animator.currentStateInfo().isName("A"));
    world_.frame(Eighth);
    EXPECT_TRUE(animator.currentStateInfo().isName("B"));
}

class AnyState : public Transitions {
protected:
    // Writes the flag into the controller as a JSON literal, then spawns a model with it. Hit and
    // Walk each name both a parameter and a state. No transition leads from Hit to another state,
    // so a test that wants to go on from there has to call play.
    Animator& spawn(bool canTransitionToSelf) {
        writeController("Any", R"({
            "parameters": [{"name": "Hit", "type": "trigger"}, {"name": "Walk", "type": "bool"}],
            "states": [{"name": "Idle", "clip": "Loop"}, {"name": "Walk", "clip": "Loop"},
                       {"name": "Hit", "clip": "Once"}],
            "defaultState": "Idle",
            "transitions": [
                {"from": "any", "to": "Hit", "canTransitionToSelf": )" +
                        std::string(canTransitionToSelf ? "true" : "false") + R"(,
                 "conditions": [{"parameter": "Hit", "mode": "set"}]},
                {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Walk", "mode": "true"}]}]})");
        return spawnModel("Any");
    }
};

// Takes the same transition from two different states, first the default Idle and then Walk,
// because a single start could not tell it from an ordinary transition out of Idle.
TEST_F(AnyState, ATransitionFromAnyStateLeavesEveryState) {
    Animator& animator = spawn(false);
    world_.frame(Eighth);
    animator.setTrigger("Hit");
    world_.frame(Eighth);
    EXPECT_TRUE(animator.currentStateInfo().isName("Hit"));

    // Hit has no way out of its own, so play brings the animator back to Idle, from where the bool
    // leads on to Walk.
    animator.play("Idle");
    animator.setBool("Walk", true);
    world_.frame(Eighth);
    ASSERT_TRUE(animator.currentStateInfo().isName("Walk"));
    animator.setTrigger("Hit");
    world_.frame(Eighth);
    EXPECT_TRUE(animator.currentStateInfo().isName("Hit"));
}

struct SelfCase {
    const char* name;
    bool canTransitionToSelf;
    bool restarts;
};

void PrintTo(const SelfCase& c, std::ostream* out) { *out << c.name; }

class AnyStateToSelf : public AnyState, public ::testing::WithParamInterface<SelfCase> {};

// The state's name is Hit whether or not it restarts, so the normalised time has to tell the two
// apart.
TEST_P(AnyStateToSelf, RestartsThePlayingStateOnlyWhenAllowed) {
    Animator& animator = spawn(GetParam().canTransitionToSelf);
    animator.setTrigger("Hit");
    world_.frame(Eighth);
    // A state entered during a frame starts advancing on the next one: Hit is at 0 after the frame
    // above and at 0.5 after these four.
    frames(4, Eighth);  // halfway through the hit
    ASSERT_TRUE(animator.currentStateInfo().isName("Hit"));

    animator.setTrigger("Hit");
    world_.frame(Eighth);

    EXPECT_TRUE(animator.currentStateInfo().isName("Hit"));
    // A restart puts the time back to 0, while a hit left alone has moved on from 0.5 to 0.625.
    // The limit of 0.25 lies clear of both.
    EXPECT_EQ(animator.currentStateInfo().normalizedTime < 0.25f, GetParam().restarts)
        << animator.currentStateInfo().normalizedTime;
}

INSTANTIATE_TEST_SUITE_P(Cases, AnyStateToSelf,
                         ::testing::Values(SelfCase{"Allowed", true, true}, SelfCase{"NotAllowed", false, false}),
                         CaseName{});

struct ConditionCase {
    const char* name;
    // Pasted between the brackets of the transition's conditions array, so it may hold several
    // JSON objects separated by commas.
    std::string condition;
    // Runs after the spawn and before the first frame, so the transition is first judged with
    // these values. It must hold a callable, as calling an empty std::function throws; cases that
    // change no parameter pass nothing.
    std::function<void(Animator&)> set;
    bool taken;
};

void PrintTo(const ConditionCase& c, std::ostream* out) { *out << c.name; }

class Conditions : public Transitions, public ::testing::WithParamInterface<ConditionCase> {};

// One body serves the cases that hold and those that fail, by comparing the outcome with taken.
// Target has no transition out, so the second frame cannot undo a switch made in the first.
TEST_P(Conditions, DecideTheTransition) {
    const ConditionCase& c = GetParam();
    writeController("Test", R"({
        "parameters": [{"name": "Flag", "type": "bool"}, {"name": "Level", "type": "float", "default": 0.5},
                       {"name": "Count", "type": "int", "default": 2}],
        "states": [{"name": "Idle", "clip": "Loop"}, {"name": "Target", "clip": "Loop"}],
        "defaultState": "Idle",
        "transitions": [{"from": "Idle", "to": "Target", "conditions": [)" + c.condition + "]}]}");
    Animator& animator = spawnModel("Test");
    c.set(animator);

    frames(2, Eighth);

    EXPECT_EQ(animator.currentStateInfo().isName("Target"), c.taken);
}

// Leaves the parameters at their defaults: Level at 0.5, Count at 2, and Flag, which is given
// none, at false, as BoolFalseHolds relies on.
const auto nothing = [](Animator&) {};

// The WhenEqual cases pin greater and less as strict comparisons, using defaults equal to the
// tested value; 0.5 is exact in binary, so the float cases meet true equality. In AllMustHold the
// bool is met but Count stays at 2 instead of 3, so one failing condition is enough to block the
// transition.
INSTANTIATE_TEST_SUITE_P(
    Cases, Conditions,
    ::testing::Values(
        ConditionCase{"BoolTrueHolds", R"({"parameter": "Flag", "mode": "true"})",
                      [](Animator& a) { a.setBool("Flag", true); }, true},
        ConditionCase{"BoolTrueFails", R"({"parameter": "Flag", "mode": "true"})", nothing, false},
        ConditionCase{"BoolFalseHolds", R"({"parameter": "Flag", "mode": "false"})", nothing, true},
        ConditionCase{"BoolFalseFails", R"({"parameter": "Flag", "mode": "false"})",
                      [](Animator& a) { a.setBool("Flag", true); }, false},
        ConditionCase{"FloatGreaterHolds", R"({"parameter": "Level", "mode": "greater", "value": 0.5})",
                      [](Animator& a) { a.setFloat("Level", 0.6f); }, true},
        ConditionCase{"FloatGreaterFailsWhenEqual", R"({"parameter": "Level", "mode": "greater", "value": 0.5})",
                      nothing, false},
        ConditionCase{"FloatLessHolds", R"({"parameter": "Level", "mode": "less", "value": 0.5})",
                      [](Animator& a) { a.setFloat("Level", 0.4f); }, true},
        ConditionCase{"FloatLessFailsWhenEqual", R"({"parameter": "Level", "mode": "less", "value": 0.5})", nothing,
                      false},
        ConditionCase{"IntEqualsHolds", R"({"parameter": "Count", "mode": "equals", "value": 2})", nothing, true},
        ConditionCase{"IntEqualsFails", R"({"parameter": "Count", "mode": "equals", "value": 2})",
                      [](Animator& a) { a.setInteger("Count", 3); }, false},
        ConditionCase{"IntNotEqualsHolds", R"({"parameter": "Count", "mode": "notEquals", "value": 2})",
                      [](Animator& a) { a.setInteger("Count", 3); }, true},
        ConditionCase{"IntNotEqualsFails", R"({"parameter": "Count", "mode": "notEquals", "value": 2})", nothing,
                      false},
        ConditionCase{"IntGreaterHolds", R"({"parameter": "Count", "mode": "greater", "value": 2})",
                      [](Animator& a) { a.setInteger("Count", 3); }, true},
        ConditionCase{"IntGreaterFailsWhenEqual", R"({"parameter": "Count", "mode": "greater", "value": 2})",
                      nothing, false},
        ConditionCase{"IntLessHolds", R"({"parameter": "Count", "mode": "less", "value": 2})",
                      [](Animator& a) { a.setInteger("Count", 1); }, true},
        ConditionCase{"IntLessFailsWhenEqual", R"({"parameter": "Count", "mode": "less", "value": 2})", nothing,
                      false},
        ConditionCase{"AllMustHold",
                      R"({"parameter": "Flag", "mode": "true"}, {"parameter": "Count", "mode": "equals", "value": 3})",
                      [](Animator& a) { a.setBool("Flag", true); }, false},
        ConditionCase{"AllHold",
                      R"({"parameter": "Flag", "mode": "true"}, {"parameter": "Count", "mode": "equals", "value": 3})",
                      [](Animator& a) {
                          a.setBool("Flag", true);
                          // Without this line the case would be the same as AllMustHold, and the
                          // transition would not be taken.
                          a.setInteger("Count", 3);
                      },
                      true}),
    CaseName{});

TEST_F(Transitions, ABlendRunsItsDurationThenTheDestinationPlaysAlone) {
    writeController("Fade", R"({
        "parameters": [{"name": "Go", "type": "trigger"}],
        "states": [{"name": "Idle", "clip": "Loop"}, {"name": "Walk", "clip": "Loop"}],
        "defaultState": "Idle",
        "transitions": [{"from": "Idle", "to": "Walk", "duration": 0.5, "offset": 0.25,
                         "conditions": [{"parameter": "Go", "mode": "set"}]}]})");
    Animator& animator = spawnModel("Fade");
    animator.setTrigger("Go");
    // This frame starts the blend. Until it ends the source stays the current state and the
    // destination is reported as the next one, standing at the transition's offset of 0.25.
    world_.frame(Eighth);

    ASSERT_TRUE(animator.isInTransition());
    EXPECT_TRUE(animator.currentStateInfo().isName("Idle"));
    EXPECT_TRUE(animator.nextStateInfo().isName("Walk"));
    EXPECT_FLOAT_EQ(animator.nextStateInfo().normalizedTime, 0.25f);

    // Three frames bring the blend to 0.375 of its 0.5, and the fourth completes it. Walk has been
    // advancing all along, so it takes over at 0.25 + 4 * 0.125 = 0.75 and does not start again.
    frames(3, Eighth);
    EXPECT_TRUE(animator.isInTransition());
    world_.frame(Eighth);
    EXPECT_FALSE(animator.isInTransition());
    EXPECT_TRUE(animator.currentStateInfo().isName("Walk"));
    EXPECT_FLOAT_EQ(animator.currentStateInfo().normalizedTime, 0.75f);
}

// The blend lasts long enough to be still running when play is called, so there is one to drop.
TEST_F(Transitions, PlayJumpsToAStateAtOnceAndDropsABlend) {
    writeController("Jump", R"({
        "parameters": [{"name": "Go", "type": "trigger"}],
        "states": [{"name": "Idle", "clip": "Loop"}, {"name": "Walk", "clip": "Loop"}, {"name": "Hit", "clip": "Once"}],
        "defaultState": "Idle",
        "transitions": [{"from": "Idle", "to": "Walk", "duration": 1,
                         "conditions": [{"parameter": "Go", "mode": "set"}]}]})");
    Animator& animator = spawnModel("Jump");
    animator.setTrigger("Go");
    world_.frame(Eighth);
    ASSERT_TRUE(animator.isInTransition());

    animator.play("Hit", 0.5f);

    // Read before another frame runs, which shows that play takes effect within the call. The
    // frame further down then advances Hit from 0.5 to 0.625, so the new state goes on playing
    // from where it was put.
    const AnimatorStateInfo info = animator.currentStateInfo();
    EXPECT_TRUE(info.isName("Hit"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    EXPECT_FALSE(animator.isInTransition());
    world_.frame(Eighth);
    EXPECT_FLOAT_EQ(animator.currentStateInfo().normalizedTime, 0.625f);
}

TEST_F(Transitions, PlayingAnUnknownStateWarnsOnceAndChangesNothing) {
    writeController("Plain", R"({"states": [{"name": "Idle", "clip": "Loop"}], "defaultState": "Idle"})");
    Animator& animator = spawnModel("Plain");
    world_.frame(Eighth);
    LogCapture log;

    // The second call also asks for a start time of 0.5. The time must still read 0.125
    // afterwards, from the one frame already run, and both calls together must leave a single
    // warning.
    animator.play("Nowhere");
    animator.play("Nowhere", 0.5f);

    EXPECT_TRUE(animator.currentStateInfo().isName("Idle"));
    EXPECT_FLOAT_EQ(animator.currentStateInfo().normalizedTime, 0.125f);
    EXPECT_EQ(log.count(log::Level::Warning, {"/Model", "Plain", "Nowhere"}), 1) << log.dump();
}

}  // namespace
}  // namespace engine::testing

// Routines: what stops them and what does not, routines awaiting routines, and the condition and physics-step
// waits.

#include "CoreTestSupport.h"

namespace engine::testing {
namespace {

using Entries = std::vector<std::string>;
using Routines = WorldTest;

// Hands over the wait function itself, not one wait, so that a new wait can be made for every
// round.
Routine tickEveryFrame() { return noteEvery(nextFrame, "tick"); }

// One way of trying to end a routine, the step that reverses it, and whether the routine should
// survive.
struct StopCase {
    const char* name;
    // Does something to the routine's component, its object or the object's parent.
    std::function<void(Recorder& owner, SceneObject& parent, RoutineId routine)> act;
    // Reverses act, to show that a routine that was ended does not resume once its object is
    // active again.
    std::function<void(Recorder& owner, SceneObject& parent)> undo;
    bool keepsRunning;
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class RoutineStop : public WorldTest, public ::testing::WithParamInterface<StopCase> {};

// Starts a ticking routine on a child object, applies the case, reverses it, and tells from the
// number of ticks whether the routine lived on.
TEST_P(RoutineStop, OnlyDeactivationAndExplicitStopsEndARoutine) {
    const StopCase& c = GetParam();
    SceneObject& parent = world_.createObject("Parent");
    Recorder& owner = spawn("Child", &parent);
    const RoutineId routine = owner.startRoutine(tickEveryFrame());
    // An id of 0 means that the routine was not started.
    ASSERT_NE(routine, 0u);
    world_.frame(Frame60);
    ASSERT_EQ(timesNoted("tick"), 1);

    c.act(owner, parent, routine);
    frames(3);
    c.undo(owner, parent);
    frames(2);

    // A surviving routine ticks once before the act, three times before the undo and twice after
    // it: 1 + 3 + 2 = 6. An ended one stays at 1, even after the undo.
    EXPECT_EQ(timesNoted("tick"), c.keepsRunning ? 6 : 1);
    EXPECT_EQ(world_.scheduler().activeRoutines(), c.keepsRunning ? 1u : 0u);
}

// The undo for cases that leave nothing to reverse.
void nothing(Recorder&, SceneObject&) {}

// Deactivation counts whether it hits the object or its parent, while disabling the component
// leaves the routine running. The id raised by 1000 belongs to no routine here, so stopping it
// must not touch the real one.
INSTANTIATE_TEST_SUITE_P(
    Causes, RoutineStop,
    ::testing::Values(
        StopCase{"DeactivatingItsObject", [](Recorder& r, SceneObject&, RoutineId) { r.object().setActive(false); },
                 [](Recorder& r, SceneObject&) { r.object().setActive(true); }, false},
        StopCase{"DeactivatingAParent", [](Recorder&, SceneObject& p, RoutineId) { p.setActive(false); },
                 [](Recorder&, SceneObject& p) { p.setActive(true); }, false},
        StopCase{"DisablingTheComponent", [](Recorder& r, SceneObject&, RoutineId) { r.setEnabled(false); },
                 [](Recorder& r, SceneObject&) { r.setEnabled(true); }, true},
        StopCase{"StopAllRoutines", [](Recorder& r, SceneObject&, RoutineId) { r.stopAllRoutines(); }, nothing,
                 false},
        StopCase{"StopRoutineById", [](Recorder& r, SceneObject&, RoutineId id) { r.stopRoutine(id); }, nothing,
                 false},
        StopCase{"StoppingAnotherId", [](Recorder& r, SceneObject&, RoutineId id) { r.stopRoutine(id + 1000); },
                 nothing, true}),
    CaseName{});

Routine deactivateOwnObject(SceneObject* object) {
    co_await nextFrame();
    // The body goes on after this call, so "deactivated" is still noted; the routine ends at the
    // co_await that follows.
    object->setActive(false);
    note("deactivated");
    co_await nextFrame();
    note("after deactivation");
}

TEST_F(Routines, ARoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    Recorder& owner = spawn("Hero");
    owner.startRoutine(deactivateOwnObject(&owner.object()));

    frames(3);
    // Activated again so that a routine merely paused by the deactivation would get the chance to
    // go on, and be noticed.
    owner.object().setActive(true);
    frames(3);

    EXPECT_EQ(timesNoted("deactivated"), 1);
    EXPECT_EQ(timesNoted("after deactivation"), 0);
    EXPECT_EQ(timesNoted("Hero.disable"), 1);
    EXPECT_EQ(world_.scheduler().activeRoutines(), 0u);
}

Routine instantChild() {
    note("instant child");
    // Without a wait in the body, this is what makes the function a coroutine.
    co_return;
}

Routine inner() {
    note("inner begins");
    co_await nextFrame();
    note("inner ends");
}

Routine middle() {
    note("middle begins");
    co_await inner();
    note("middle resumes");
    co_await nextFrame();
    note("middle ends");
}

// Outer awaits middle, which awaits inner, so the order of the notes shows when control goes down
// the chain and back up.
Routine outer() {
    note("outer begins");
    co_await middle();
    note("outer resumes");
    co_await instantChild();
    note("outer ends");
}

TEST_F(Routines, AnAwaitedRoutineRunsToItsEndBeforeItsParentGoesOn) {
    Recorder& owner = spawn("Hero");
    owner.actions["update"] = [] { note("update"); };
    owner.startRoutine(outer());
    // startRoutine runs the body at once up to its first real wait, which lies in inner, so all
    // three have begun before any frame.
    EXPECT_EQ(journal(), (Entries{"Hero.awake", "Hero.enable", "outer begins", "middle begins", "inner begins"}));

    journal().clear();
    world_.frame(Frame60);
    // Routines resume after update and before lateUpdate. Middle goes on in the same frame in
    // which inner ends, then stops at its own wait.
    EXPECT_EQ(journal(), (Entries{"Hero.start", "Hero.update", "update", "inner ends", "middle resumes",
                                  "Hero.lateUpdate"}));

    journal().clear();
    world_.frame(Frame60);
    // The instant child costs no frame: outer begins it, gets control back and ends, all within
    // one resume.
    EXPECT_EQ(journal(), (Entries{"Hero.fixedUpdate", "Hero.update", "update", "middle ends", "outer resumes",
                                  "instant child", "outer ends", "Hero.lateUpdate"}));
    EXPECT_EQ(world_.scheduler().activeRoutines(), 0u);
}

TEST_F(Routines, StoppingARoutineInsideAnAwaitedOneEndsTheWholeChain) {
    Recorder& owner = spawn("Hero");
    owner.startRoutine(outer());
    // The chain is suspended inside inner at this point, two levels below the routine that was
    // started.
    owner.stopAllRoutines();
    journal().clear();

    frames(5);

    for (const std::string entry : {"inner ends", "middle resumes", "outer resumes", "instant child", "outer ends"})
        EXPECT_EQ(timesNoted(entry), 0) << entry;
    EXPECT_EQ(world_.scheduler().activeRoutines(), 0u);
}

TEST_F(Routines, AConditionWaitResumesInTheFrameWhoseUpdateMadeItTrue) {
    Recorder& owner = spawn("Hero");
    bool open = false;
    int frame = 0;
    // True in the fifth update alone and false again in the sixth, so the condition has to be
    // checked in that very frame, after the update.
    owner.actions["update"] = [&] { open = ++frame == 5; };
    owner.startRoutine(noteAfter(waitUntil([&] { return open; }), "opened"));

    // The 20 limits the search, so a routine that never resumes fails the test instead of hanging
    // it.
    EXPECT_EQ(framesUntil([] { return timesNoted("opened") > 0; }, 20), 5);
}

TEST_F(Routines, AConditionThatAlreadyHoldsStillWaitsForTheNextFrame) {
    Recorder& owner = spawn("Hero");
    // Starting must not pass the wait, even though the condition is true from the beginning.
    owner.startRoutine(noteAfter(waitUntil([] { return true; }), "passed"));
    EXPECT_EQ(timesNoted("passed"), 0);

    world_.frame(Frame60);
    EXPECT_EQ(timesNoted("passed"), 1);
}

TEST_F(Routines, APhysicsStepWaitResumesOnceAfterEveryStep) {
    Recorder& owner = spawn("Hero");
    int steps = 0;
    owner.actions["fixedUpdate"] = [&] { ++steps; };
    // The wait is renewed after each resume, so two steps within one frame must give two notes.
    owner.startRoutine(noteEvery(waitFixedStep, "stepped"));

    world_.frame(Frame60);  // not enough game time for a step
    EXPECT_EQ(timesNoted("stepped"), 0);
    world_.frame(0.04);  // two steps
    EXPECT_EQ(timesNoted("stepped"), 2);
    // With a time scale of 0 game time stands still, so ten more frames bring no step and no
    // resume.
    world_.time().setTimeScale(0.0f);
    frames(10);
    EXPECT_EQ(timesNoted("stepped"), 2);
    EXPECT_EQ(steps, 2);
}

TEST_F(Routines, ARoutineStartedOnAnInactiveObjectNeverRunsAndIsReported) {
    Recorder& owner = spawn("Sleeper", &world_.createObject("Room"));
    // Only the parent is switched off; the sleeper's own flag is untouched, so this checks its
    // activity in the hierarchy.
    owner.object().parent()->setActive(false);
    // Created before the routine is started, because the warning comes from startRoutine itself.
    LogCapture log;

    const RoutineId id = owner.startRoutine(noteAfter(nextFrame(), "ran"));
    frames(3);

    EXPECT_EQ(id, 0u);
    EXPECT_EQ(timesNoted("ran"), 0);
    EXPECT_EQ(world_.scheduler().activeRoutines(), 0u);
    EXPECT_TRUE(log.has(log::Level::Warning, {"/Room/Sleeper", "inactive"})) << log.dump();
}

Routine failAfterAFrame() {
    // Waiting first moves the throw out of startRoutine and into a frame.
    co_await nextFrame();
    throw std::runtime_error("lost the target");
}

Routine awaitFailingChild() {
    // The child's exception ends this routine as well, so the note below must not appear.
    co_await failAfterAFrame();
    note("parent after failed child");
}

TEST_F(Routines, ARoutineThatFailsIsLoggedAndEndsWithoutStoppingTheOthers) {
    Recorder& owner = spawn("Hero");
    owner.startRoutine(awaitFailingChild());
    owner.startRoutine(noteEvery(nextFrame, "tick"));
    LogCapture log;

    // The exception must be caught inside the frame; if it got out, the other routine would miss
    // its turn.
    EXPECT_NO_THROW(frames(3));

    EXPECT_TRUE(log.has(log::Level::Error, {"lost the target"})) << log.dump();
    EXPECT_EQ(timesNoted("parent after failed child"), 0);
    // A tick for each of the three frames, including the one in which the other routine failed.
    EXPECT_EQ(timesNoted("tick"), 3);
    EXPECT_EQ(world_.scheduler().activeRoutines(), 1u);
}

Routine waitOnFailingCondition() {
    // The return type is spelled out because a body that only throws would otherwise be deduced as
    // void, which is no condition.
    co_await waitUntil([]() -> bool { throw std::runtime_error("condition broke"); });
    note("after the condition");
}

TEST_F(Routines, AWaitConditionThatThrowsEndsItsRoutineWithALoggedError) {
    Recorder& owner = spawn("Hero");
    owner.startRoutine(waitOnFailingCondition());
    owner.startRoutine(noteEvery(nextFrame, "tick"));
    // Captured after both starts, so the error found below was logged while the frames ran, when
    // the condition was checked.
    LogCapture log;

    EXPECT_NO_THROW(frames(3));

    EXPECT_TRUE(log.has(log::Level::Error, {"condition broke"})) << log.dump();
    EXPECT_EQ(timesNoted("after the condition"), 0);
    EXPECT_EQ(timesNoted("tick"), 3);
    // The one left is the ticking routine; the failed one has been removed.
    EXPECT_EQ(world_.scheduler().activeRoutines(), 1u);
}

}  // namespace
}  // namespace engine::testing

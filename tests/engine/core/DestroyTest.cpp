// When destruction takes effect: at the end of the frame, or once a delay of game time has passed; the target
// keeps running until then, and its hooks run disable first, then destroy.

#include "CoreTestSupport.h"

namespace engine::testing {
namespace {

using Destroyed = WorldTest;

// The handle is taken by value, so the coroutine keeps its own copy across the wait and tests it
// only on resuming, after lateUpdate but before the frame's destructions are carried out.
Routine noteHandleAtEndOfFrame(Handle<SceneObject> object) {
    co_await waitEndOfFrame();
    note(object ? "valid at the end of the frame" : "gone at the end of the frame");
}

// The destroy call comes from the target's own update, so everything expected after "Hero.update"
// shows what a doomed object still does: its late update, its routine's end-of-frame step, then
// disable and destroy. A recorder notes a hook before running the action set for it, which is why
// "handles still valid" follows "Hero.lateUpdate".
TEST_F(Destroyed, AnObjectDestroyedInItsUpdateRunsOnToTheEndOfTheFrameThenDisablesAndDestroys) {
    Recorder& hero = spawn("Hero");
    Handle<SceneObject> object(&hero.object());
    Handle<Recorder> component(&hero);
    hero.actions["update"] = [&] { world_.destroy(hero.object()); };
    hero.actions["lateUpdate"] = [&] { note(object && component ? "handles still valid" : "handles gone"); };
    hero.startRoutine(noteHandleAtEndOfFrame(object));
    // Drops the awake and enable entries that spawn already caused, so the list below starts with
    // the first frame's own "Hero.start".
    journal().clear();

    world_.frame(Frame60);

    EXPECT_EQ(journal(), (std::vector<std::string>{"Hero.start", "Hero.update", "Hero.lateUpdate",
                                                   "handles still valid", "valid at the end of the frame",
                                                   "Hero.disable", "Hero.destroy"}));
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_EQ(world_.find("Hero"), nullptr);
}

TEST_F(Destroyed, AComponentAloneGoesAndItsObjectStays) {
    Recorder& hero = spawn("Hero");
    Recorder& other = *hero.object().addComponent<Recorder>();
    Handle<SceneObject> object(&hero.object());
    Handle<Recorder> doomed(&hero);
    // Gets both recorders started first, so that no start entry turns up in the exact journal
    // compared at the end.
    world_.frame(Time::FixedStep);
    world_.destroy(hero);
    journal().clear();

    world_.frame(Time::FixedStep);

    EXPECT_FALSE(doomed);
    ASSERT_TRUE(object);
    ASSERT_EQ(object->components().size(), 1u);
    // Both recorders note under the object's name "Hero", so the journal cannot tell which one
    // survived; only the address can.
    EXPECT_EQ(object->components().front().get(), &other);
    EXPECT_EQ(timesNoted("Hero.disable"), 1);
    EXPECT_EQ(timesNoted("Hero.destroy"), 1);
    EXPECT_EQ(timesNoted("Hero.update"), 2) << "both components updated in the frame of the destroy call";
    journal().clear();
    world_.frame(Time::FixedStep);
    EXPECT_EQ(journal(), (std::vector<std::string>{"Hero.fixedUpdate", "Hero.update", "Hero.lateUpdate"}))
        << "the other one runs on";
}

// The component was enabled by spawn but its start was still due in the coming frame. A pending
// destroy cancels that start and the updates, yet disable still runs to pair with the earlier
// enable.
TEST_F(Destroyed, AComponentDestroyedBeforeItStartedNeverStarts) {
    Recorder& hero = spawn("Hero");
    world_.destroy(hero);
    journal().clear();

    world_.frame(Frame60);

    EXPECT_EQ(journal(), (std::vector<std::string>{"Hero.disable", "Hero.destroy"}));
}

TEST_F(Destroyed, DestroyingAParentTakesItsChildrenAndEveryHandleIntoThemTestsFalse) {
    Recorder& parent = spawn("Parent");
    Recorder& child = spawn("Child", &parent.object());
    Handle<SceneObject> childObject(&child.object());
    Handle<Component> childComponent(&child);
    world_.destroy(parent.object());
    world_.frame(Frame60);

    EXPECT_FALSE(childObject);
    EXPECT_FALSE(childComponent);
    EXPECT_EQ(childComponent.get(), nullptr);
    EXPECT_EQ(world_.objectCount(), 0u);
    for (const std::string name : {"Parent", "Child"}) {
        SCOPED_TRACE(name);
        // Checked before the order, because a negative index for a missing disable entry would
        // otherwise pass the comparison below. How the parent's entries interleave with the
        // child's is left open.
        ASSERT_GE(firstIndexOf(name + ".disable"), 0);
        EXPECT_LT(firstIndexOf(name + ".disable"), firstIndexOf(name + ".destroy"));
    }
}

TEST_F(Destroyed, ADelayedDestroyWaitsForThatMuchGameTime) {
    Recorder& hero = spawn("Hero");
    Handle<SceneObject> object(&hero.object());
    // The delay counts scaled game time: 0.5 s times 60 frames a second gives the 30 frames
    // expected below.
    world_.destroy(hero.object(), 0.5f);

    EXPECT_EQ(framesUntil([&] { return !object; }), 30) << "0.5 s at 60 frames a second";
}

TEST_F(Destroyed, ADelayedDestroyDoesNotHappenWhileTimeStandsStill) {
    Recorder& hero = spawn("Hero");
    Handle<SceneObject> object(&hero.object());
    world_.destroy(hero.object(), 0.5f);
    world_.time().setTimeScale(0.0f);

    // Four times the 30 frames that the same delay takes at normal speed, so a delay counted in
    // real time or in frames would have run out.
    frames(120);

    EXPECT_TRUE(object);
}

}  // namespace
}  // namespace engine::testing

// The order of one frame as components, routines, delayed calls and the engine modules see it.

#include "CoreTestSupport.h"

namespace engine::testing {
namespace {

using Entries = std::vector<std::string>;

// Notes each frame point at which the world calls its modules.
class MarkingSystem final : public WorldSystem {
public:
    void physicsStep(World&) override { note("physics"); }
    void dispatchInput(World&) override { note("input"); }
    void animate(World&) override { note("animate"); }
    void draw(World&) override { note("draw"); }
};

class FrameOrder : public WorldTest {
protected:
    FrameOrder() { world_.attachSystem(system_); }
    ~FrameOrder() override { world_.detachSystem(system_); }

    MarkingSystem system_;
};

TEST_F(FrameOrder, AnObjectLoadedInAFrameGoesThroughEveryHookOfThatFrameInOrder) {
    addScene("Arena", {{{"name", "Hero"}, {"components", {{{"type", "Recorder"}}}}}});
    world_.scenes().loadScene("Arena");
    EXPECT_TRUE(journal().empty()) << "a requested load waits for the next frame";

    world_.frame(Time::FixedStep);

    EXPECT_EQ(journal(), (Entries{"Hero.awake", "Hero.enable", "Hero.start", "Hero.fixedUpdate", "physics", "input",
                                  "Hero.update", "animate", "Hero.lateUpdate", "draw"}));
}

TEST_F(FrameOrder, RoutinesAndDelayedCallsResumeAtTheirPointsOfTheFrame) {
    Recorder& hero = spawn("Hero");
    hero.startRoutine(noteEvery(waitFixedStep, "fixed-step routine"));
    hero.startRoutine(noteEvery(nextFrame, "next-frame routine"));
    hero.startRoutine(noteEvery([] { return waitUntil([] { return true; }); }, "condition routine"));
    hero.startRoutine(noteEvery(waitEndOfFrame, "end-of-frame routine"));
    hero.invokeRepeating("Ping", 0.0f, Time::FixedStep);
    journal().clear();

    world_.frame(Time::FixedStep);
    const Entries firstFrame{"Hero.start",          "Hero.fixedUpdate", "physics",  "fixed-step routine",
                             "input",               "Hero.update",      "next-frame routine",
                             "condition routine",   "Hero.Ping",        "animate",  "Hero.lateUpdate",
                             "draw",                "end-of-frame routine"};
    EXPECT_EQ(journal(), firstFrame);

    journal().clear();
    world_.frame(Time::FixedStep);
    EXPECT_EQ(journal(), Entries(firstFrame.begin() + 1, firstFrame.end())) << "start runs once";
}

TEST_F(FrameOrder, WithinAPhaseObjectsRunInCreationOrderAndComponentsInTheOrderAdded) {
    SceneObject& first = world_.createObject("First");
    Recorder& firstA = *first.addComponent<Recorder>();
    Recorder& secondA = spawn("Second");
    Recorder& firstB = *first.addComponent<Recorder>();
    for (auto [recorder, label] : {std::pair{&firstA, "First/A"}, {&firstB, "First/B"}, {&secondA, "Second/A"}})
        for (std::string hook : {"update", "lateUpdate"})
            recorder->actions[hook] = [label = std::string(label), hook] { note(label + " " + hook); };
    journal().clear();

    world_.frame(Frame60);

    Entries labelled;
    std::copy_if(journal().begin(), journal().end(), std::back_inserter(labelled),
                 [](const std::string& entry) { return entry.find('/') != std::string::npos; });
    EXPECT_EQ(labelled, (Entries{"First/A update", "First/B update", "Second/A update", "First/A lateUpdate",
                                 "First/B lateUpdate", "Second/A lateUpdate"}));
}

// The phases pass by objects whose components have no frame hooks; a component added to such an object, or
// one with hooks beside hookless ones, still runs every hook, in the order of the components.
TEST_F(FrameOrder, HooksRunOnObjectsWhoseOtherComponentsHaveNone) {
    SceneObject& hookless = world_.createObject("Hookless");
    hookless.addComponent<Plain>();
    SceneObject& mixed = world_.createObject("Mixed");
    mixed.addComponent<Recorder>();
    mixed.addComponent<Plain>();
    frames(2);  // the plain components' empty hooks have all been called
    hookless.addComponent<Recorder>();
    mixed.addComponent<Plain>();
    journal().clear();

    world_.frame(Time::FixedStep);

    EXPECT_EQ(journal(), (Entries{"Hookless.start", "Hookless.fixedUpdate", "Mixed.fixedUpdate", "physics", "input",
                                  "Hookless.update", "Mixed.update", "animate", "Hookless.lateUpdate",
                                  "Mixed.lateUpdate", "draw"}));
}

// A component with a late update and nothing else: the first frame finds its other hooks empty.
class LateOnly : public Component {
public:
    static constexpr std::string_view typeName = "LateOnly";
    static void describe(TypeBuilder<LateOnly>&) {}
    void lateUpdate() override { note(object().name() + ".lateUpdate"); }
};

// Each phase keeps its own list of the objects it may have something to call on: an object found without one
// hook keeps the others, loses that one only, and has it back once a component brings it; one switched off
// while waiting to be dropped from a list is gone from them all.
TEST_F(FrameOrder, AnObjectFoundWithoutOneHookKeepsItsOthersAndGetsItBackWithANewComponent) {
    SceneObject& late = world_.createObject("Late");
    late.addComponent<LateOnly>();
    SceneObject& idle = world_.createObject("Idle");
    idle.addComponent<Plain>();
    Recorder& switcher = spawn("Switcher");
    frames(1);  // the empty hooks have been called once
    switcher.actions["update"] = [&] { idle.setActive(false); };
    idle.addComponent<Plain>();  // found idle in this frame's phases again, while Switcher turns it off
    journal().clear();
    frames(2);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "Late.lateUpdate"), 2);
    EXPECT_FALSE(idle.activeInHierarchy());

    switcher.actions.clear();
    late.addComponent<Recorder>();
    journal().clear();
    world_.frame(Time::FixedStep);
    EXPECT_EQ(journal(), (Entries{"Late.start", "Late.fixedUpdate", "Switcher.fixedUpdate", "physics", "input",
                                  "Late.update", "Switcher.update", "animate", "Late.lateUpdate", "Late.lateUpdate",
                                  "Switcher.lateUpdate", "draw"}));
}

// A hook that switches objects on or off mid-phase: those further along in creation order are run or passed
// over as they now are, those already passed wait for the next phase, and objects made now wait for the next.
TEST_F(FrameOrder, ObjectsSwitchedDuringAPhaseRunAsTheyAreWhenTheirTurnComes) {
    Recorder& a = spawn("A");
    Recorder& b = spawn("B");
    Recorder& c = spawn("C");
    Recorder& d = spawn("D");
    Recorder& e = spawn("E");
    frames(1);  // every one started
    b.object().setActive(false);
    d.object().setActive(false);
    a.actions["update"] = [&] {
        c.object().setActive(false);
        d.object().setActive(true);
        spawn("F");
    };
    e.actions["update"] = [&] { b.object().setActive(true); };
    journal().clear();
    world_.frame(Frame60);
    Entries updates;
    std::copy_if(journal().begin(), journal().end(), std::back_inserter(updates),
                 [](const std::string& entry) { return entry.ends_with(".update"); });
    EXPECT_EQ(updates, (Entries{"A.update", "D.update", "E.update"}));

    a.actions.clear();
    e.actions.clear();
    journal().clear();
    world_.frame(Frame60);
    updates.clear();
    std::copy_if(journal().begin(), journal().end(), std::back_inserter(updates),
                 [](const std::string& entry) { return entry.ends_with(".update"); });
    EXPECT_EQ(updates, (Entries{"A.update", "B.update", "D.update", "E.update", "F.update"}));
}

TEST_F(FrameOrder, AWaitBegunInAnUpdateEndsInALaterFrameNotInTheSameOne) {
    Recorder& hero = spawn("Hero");
    hero.actions["update"] = [&] {
        hero.actions.erase("update");
        hero.startRoutine(noteAfter(nextFrame(), "next frame"));
        hero.startRoutine(noteAfter(waitSeconds(0.0), "no time at all"));
        hero.invoke("Ping", 0.0f);
    };

    world_.frame(Frame60);
    EXPECT_EQ(timesNoted("next frame") + timesNoted("no time at all") + timesNoted("Hero.Ping"), 0);

    world_.frame(Frame60);
    EXPECT_EQ(timesNoted("next frame"), 1);
    EXPECT_EQ(timesNoted("no time at all"), 1);
    EXPECT_EQ(timesNoted("Hero.Ping"), 1);
}

TEST_F(FrameOrder, ADisabledComponentAwakesWithItsObjectButRunsOnlyOnceEnabled) {
    SceneObject& hero = world_.createObject("Hero");
    hero.setActive(false);
    Recorder& recorder = *hero.addComponent<Recorder>();
    recorder.setEnabled(false);
    hero.setActive(true);
    world_.frame(Time::FixedStep);
    EXPECT_EQ(journal(), (Entries{"Hero.awake", "physics", "input", "animate", "draw"}));

    journal().clear();
    recorder.setEnabled(true);
    EXPECT_EQ(journal(), Entries{"Hero.enable"});
    world_.frame(Time::FixedStep);
    EXPECT_EQ(journal(), (Entries{"Hero.enable", "Hero.start", "Hero.fixedUpdate", "physics", "input", "Hero.update",
                                  "animate", "Hero.lateUpdate", "draw"}));

    journal().clear();
    recorder.setEnabled(false);
    world_.frame(Time::FixedStep);
    EXPECT_EQ(journal(), (Entries{"Hero.disable", "physics", "input", "animate", "draw"}));
}

}  // namespace
}  // namespace engine::testing

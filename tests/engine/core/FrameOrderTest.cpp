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
    FrameOrder() { world_.addSystem(system_); }
    ~FrameOrder() override { world_.removeSystem(system_); }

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

}  // namespace
}  // namespace engine::testing

// Parameters: set and read by name; a name the controller lacks, or one of another type, does nothing but warn
// once; triggers and bools stand in for one another; enabling the animator again starts it over.

#include "AnimTestSupport.h"

namespace engine::testing {
namespace {

// A small controller written as JSON makes the effect of each parameter visible. It declares one
// parameter of each type, and its two transitions turn the Run bool and the Hit trigger into a
// change of state once a frame has run. All its states play the same clip, so only the state's
// name tells them apart, and nothing leads back to Idle. The misuse tests start a log capture
// before the calls that should warn. The last test builds its own world, because its animators
// must exist before and after the AnimationSystem.
class Parameters : public AnimatorTest {
protected:
    Parameters() {
        writeClip("Loop", R"({"length": 1, "loop": true})");
        writeController("Unit", R"({
            "parameters": [{"name": "Run", "type": "bool"}, {"name": "Hit", "type": "trigger"},
                           {"name": "MovementSpeed", "type": "float", "default": 1.5},
                           {"name": "Combo", "type": "int", "default": 4}],
            "states": [{"name": "Idle", "clip": "Loop"}, {"name": "Run", "clip": "Loop"},
                       {"name": "Hit", "clip": "Loop"}],
            "defaultState": "Idle",
            "transitions": [
                {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Run", "mode": "true"}]},
                {"from": "Idle", "to": "Hit", "conditions": [{"parameter": "Hit", "mode": "set"}]}]})");
    }
};

TEST_F(Parameters, StartAtTheirDefaultsAndKeepWhatIsSet) {
    Animator& animator = spawnModel("Unit");
    EXPECT_FALSE(animator.getBool("Run"));
    EXPECT_FLOAT_EQ(animator.getFloat("MovementSpeed"), 1.5f);
    EXPECT_EQ(animator.getInteger("Combo"), 4);

    animator.setBool("Run", true);
    animator.setFloat("MovementSpeed", 0.25f);
    animator.setInteger("Combo", -2);

    EXPECT_TRUE(animator.getBool("Run"));
    EXPECT_FLOAT_EQ(animator.getFloat("MovementSpeed"), 0.25f);
    EXPECT_EQ(animator.getInteger("Combo"), -2);
}

TEST_F(Parameters, AnUnknownNameWarnsOnceAndDoesNothing) {
    Animator& animator = spawnModel("Unit");
    LogCapture log;

    animator.setBool("Jump", true);
    animator.setTrigger("Jump");
    EXPECT_FALSE(animator.getBool("Jump"));
    EXPECT_FLOAT_EQ(animator.getFloat("Jump"), 0.0f);
    // Frames are run as well, so a warning repeated on each frame would raise the count.
    frames(3, 0.1);

    // Two setters, two getters and three frames all met the unknown name, yet only one warning may
    // name the object, the controller and the parameter.
    EXPECT_EQ(log.count(log::Level::Warning, {"/Model", "\"Unit\"", "Jump"}), 1) << log.dump();
    EXPECT_TRUE(animator.currentStateInfo().isName("Idle"));
}

TEST_F(Parameters, AParameterOfAnotherTypeWarnsOnceAndKeepsItsValue) {
    Animator& animator = spawnModel("Unit");
    LogCapture log;

    animator.setFloat("Run", 1.0f);
    animator.setInteger("Run", 1);
    animator.setBool("MovementSpeed", true);

    // Values are not converted between these types: 1.0 and 1 do not become true, and true does
    // not replace the default of 1.5.
    EXPECT_FALSE(animator.getBool("Run"));
    EXPECT_FLOAT_EQ(animator.getFloat("MovementSpeed"), 1.5f);
    EXPECT_EQ(log.count(log::Level::Warning, {"\"Run\" as a bool, not a float"}), 1) << log.dump();
    EXPECT_EQ(log.count(log::Level::Warning, {"\"MovementSpeed\" as a float, not a bool"}), 1) << log.dump();
}

struct StandInCase {
    const char* name;
    // Runs after the model is spawned and before the single frame that picks the state.
    std::function<void(Animator&)> set;
    const char* expectedState;
};

void PrintTo(const StandInCase& c, std::ostream* out) { *out << c.name; }

class TriggersAndBools : public Parameters, public ::testing::WithParamInterface<StandInCase> {};

TEST_P(TriggersAndBools, StandInForOneAnother) {
    Animator& animator = spawnModel("Unit");
    GetParam().set(animator);

    // The setters only store values; the transitions out of Idle are tried during this frame.
    world_.frame(0.1);

    EXPECT_TRUE(animator.currentStateInfo().isName(GetParam().expectedState));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggersAndBools,
    ::testing::Values(StandInCase{"SetTriggerOnABool", [](Animator& a) { a.setTrigger("Run"); }, "Run"},
                      StandInCase{"SetBoolOnATrigger", [](Animator& a) { a.setBool("Hit", true); }, "Hit"},
                      StandInCase{"ClearingATriggerWithSetBool",
                                  [](Animator& a) {
                                      a.setTrigger("Hit");
                                      // No frame runs between the two calls, so false must
                                      // withdraw the waiting trigger, or the next frame would go
                                      // to Hit.
                                      a.setBool("Hit", false);
                                  },
                                  "Idle"}),
    CaseName{});

TEST_F(Parameters, EnablingTheAnimatorAgainStartsItOver) {
    Animator& animator = spawnModel("Unit");
    animator.setBool("Run", true);
    frames(3, 0.1);
    ASSERT_TRUE(animator.currentStateInfo().isName("Run"));

    // No frame runs between here and the checks, so the reset has to happen in these calls. Run
    // must also fall back to false, or the next frame would leave Idle again.
    animator.setEnabled(false);
    animator.setEnabled(true);

    EXPECT_TRUE(animator.currentStateInfo().isName("Idle"));
    EXPECT_FLOAT_EQ(animator.currentStateInfo().normalizedTime, 0.0f);
    EXPECT_FALSE(animator.getBool("Run"));
}

TEST_F(AnimatorTest, AnAnimatorWithoutAControllerWarnsAndHoldsStill) {
    // Started before the model is spawned, so a warning given while spawning is counted too.
    LogCapture log;
    Animator& animator = spawnModel("");
    animator.setTrigger("Hit");
    animator.play("Idle");

    frames(2, 0.1);

    EXPECT_EQ(log.count(log::Level::Warning, {"/Model", "no controller"}), 1) << log.dump();
    EXPECT_FALSE(animator.isInTransition());
    EXPECT_TRUE(animator.currentStateInfo().name.empty());
}

// The system finds animators that were enabled before it existed, and animators find the system of their world.
TEST(AnimationSystemOfWorld, IsFoundByAnimatorsWhicheverCameFirst) {
    ContentDir content;
    // The event lies at 0.05 s, inside the first frame of 0.1 s, so one frame is enough to hear it
    // once.
    content.write("animations/clips/Tick.json",
                  R"({"length": 1, "loop": true, "events": [{"time": 0.05, "operation": "Ping"}]})");
    content.write("animations/controllers/Tick.json",
                  R"({"states": [{"name": "Tick", "clip": "Tick"}], "defaultState": "Tick"})");
    World world(content.path());
    registerAnimationTypes(world.types());
    SceneObject& early = world.createObject("Early");
    EventProbe& earlyProbe = *early.addComponent<EventProbe>();
    // Enabled while the world has no system, so the system has to find this animator when it is
    // created.
    early.addComponent<Animator>()->setController("Tick");
    EXPECT_EQ(AnimationSystem::of(world), nullptr);

    {
        // Scoped so that the system is destroyed at the closing brace while the world and both
        // animators live on.
        AnimationSystem system(world);
        EXPECT_EQ(AnimationSystem::of(world), &system);
        SceneObject& late = world.createObject("Late");
        EventProbe& lateProbe = *late.addComponent<EventProbe>();
        late.addComponent<Animator>()->setController("Tick");

        world.frame(0.1);

        EXPECT_EQ(earlyProbe.count("Ping"), 1);
        EXPECT_EQ(lateProbe.count("Ping"), 1);
    }
    EXPECT_EQ(AnimationSystem::of(world), nullptr);
    // A full second would carry the looping clip from 0.1 s to 1.1 s, past the event at 1.05 s.
    // The count staying at 1 shows that nothing advances the animator any more.
    world.frame(1.0);
    EXPECT_EQ(earlyProbe.count("Ping"), 1);
}

}  // namespace
}  // namespace engine::testing

// Whatever a hook or a delayed call throws, a std::exception or anything else, is logged with the hook, the
// component and the object, and the frame goes on.

#include "CoreTestSupport.h"

#include <ostream>
#include <stdexcept>

namespace engine::testing {
namespace {

struct Thrower {
    std::string name;
    std::function<void()> doThrow;
    std::string logged;  // how the log line names what was thrown
};
void PrintTo(const Thrower& c, std::ostream* out) { *out << c.name; }

class HookGuard : public WorldTest, public ::testing::WithParamInterface<Thrower> {};

TEST_P(HookGuard, EveryHookThatThrowsIsLoggedWithTheComponentAndObjectAndTheFrameGoesOn) {
    LogCapture log;
    SceneObject& hero = world_.createObject("Hero");
    hero.setActive(false);  // so that its recorder awakes only once it has been told to throw
    Recorder& recorder = *hero.addComponent<Recorder>();
    for (const char* hook : {"awake", "enable", "start", "fixedUpdate", "update", "lateUpdate", "disable", "destroy"})
        recorder.actions[hook] = GetParam().doThrow;
    hero.setActive(true);
    spawn("Bystander");
    world_.frame(Time::FixedStep);
    hero.setActive(false);
    world_.destroy(hero);
    world_.frame(Time::FixedStep);

    for (const char* hook : {"awake", "enable", "start", "physics step", "update", "late update", "disable", "destroy"})
        EXPECT_TRUE(log.has(log::Level::Error, {std::string(hook) + " of Recorder on /Hero", GetParam().logged}))
            << hook << "\n"
            << log.dump();
    EXPECT_EQ(journal(), (std::vector<std::string>{
                             "Hero.awake", "Hero.enable", "Bystander.awake", "Bystander.enable", "Hero.start",
                             "Bystander.start", "Hero.fixedUpdate", "Bystander.fixedUpdate", "Hero.update",
                             "Bystander.update", "Hero.lateUpdate", "Bystander.lateUpdate", "Hero.disable",
                             "Bystander.fixedUpdate", "Bystander.update", "Bystander.lateUpdate", "Hero.destroy"}))
        << "each throw ended only its own hook";
}

TEST_P(HookGuard, ADelayedCallThatThrowsIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    Recorder& hero = spawn("Hero");
    hero.actions["Ready"] = GetParam().doThrow;
    hero.invoke("Ready", 0.0f);
    hero.invoke("Ping", 0.0f);

    EXPECT_NO_THROW(world_.frame(Frame60));

    EXPECT_EQ(timesNoted("Hero.Ping"), 1);
    EXPECT_TRUE(log.has(log::Level::Error, {"delayed call Ready of Recorder on /Hero", GetParam().logged}))
        << log.dump();
}

INSTANTIATE_TEST_SUITE_P(Throwers, HookGuard,
                         ::testing::Values(Thrower{"StdException", [] { throw std::runtime_error("no ammunition"); },
                                                   "no ammunition"},
                                           Thrower{"AnythingElse", [] { throw 42; }, "unknown exception"}),
                         CaseName{});

}  // namespace
}  // namespace engine::testing

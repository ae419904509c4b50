// The falling-box cycle in "01_Game": in a layout that drops boxes, the warning marker comes 5 seconds of play
// after the start, a pause holding that wait for as long as it lasts; a layout without falling boxes gets none.

#include "LevelTestWorld.h"

#include "engine/core/SceneObject.h"
#include "game/props/Fallingobject.h"

namespace game::testing {
namespace {

struct CycleCase {
    std::string name;
    int level;          // belt 1 level: 2 drops boxes, 1 does not
    double pauseAt;     // seconds of play before the pause button, or < 0 for no pause
    double pausedFor;   // seconds paused before resume
    double markerAt;    // seconds from unfreezing when the marker shows, or < 0 for never (within 12 s)
};

void PrintTo(const CycleCase& c, std::ostream* out) { *out << c.name; }

class FallingBoxCycle : public ::testing::TestWithParam<CycleCase> {};

TEST_P(FallingBoxCycle, WarnsFiveSecondsOfPlayAfterTheStart) {
    const CycleCase& c = GetParam();
    LevelTestWorld env;
    env.start("01_Game", 0, {0, 1, c.level, 0, 0});
    ASSERT_EQ(env.loadError, "");
    env.run(0.1);  // frozen under the objective panel: the wait has not begun
    env.manager().timeon();
    auto markerShown = [&] { return env.world.findObjectOfType<Fallingobject>() != nullptr; };
    double elapsed = 0;
    auto runTo = [&](double t) { env.run(t - elapsed); elapsed = t; };
    if (c.pauseAt >= 0) {
        runTo(c.pauseAt);
        env.manager().pausebutton();
        env.run(c.pausedFor);
        EXPECT_FALSE(markerShown());
        env.manager().resume();
    }
    if (c.markerAt < 0) {
        runTo(12.0);
        EXPECT_FALSE(markerShown());
        return;
    }
    runTo(c.markerAt - 0.1);
    EXPECT_FALSE(markerShown()) << "too early";
    env.run(0.2);
    ASSERT_TRUE(markerShown()) << "not at " << c.markerAt;
    const glm::vec3 fighter = env.manager().instantiatedPlayer.get()->transform().position();
    const glm::vec3 marker = env.world.findObjectOfType<Fallingobject>()->transform().position();
    EXPECT_NEAR(marker.x, fighter.x, 0.5);
    EXPECT_NEAR(marker.z, fighter.z, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Timing, FallingBoxCycle,
                         ::testing::Values(CycleCase{"Unpaused", 2, -1, 0, 5.0},
                                           CycleCase{"PausedMidWait", 2, 2.0, 3.0, 5.0},
                                           CycleCase{"PausedLong", 2, 4.5, 10.0, 5.0},
                                           CycleCase{"LayoutWithoutBoxes", 1, -1, 0, -1}),
                         CaseName{});

}  // namespace
}  // namespace game::testing

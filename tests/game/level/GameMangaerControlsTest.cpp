// The level's controls: the objective panel's timeon, pause and resume (which hold and release game time),
// and the controls that leave the level with their ad, their click and the scene they load. The controls are
// called by their operation names, as the scene's buttons call them.

#include "LevelTestWorld.h"

#include "engine/core/Routine.h"

namespace game::testing {
namespace {

using Strings = std::vector<std::string>;

// Notes when a wait of one game second has ended.
class OneSecondWait : public engine::Component {
public:
    static constexpr std::string_view typeName = "OneSecondWait";
    static void describe(engine::TypeBuilder<OneSecondWait>&) {}
    bool done = false;

protected:
    void start() override { startRoutine(waitOneSecond()); }

private:
    // The wait counts game seconds, so it stands still while the time scale is 0. That makes done
    // a probe for whether a pause also holds running routines.
    engine::Routine waitOneSecond() {
        co_await engine::waitSeconds(1.0);
        done = true;
    }
};

// Fails when the manager describes no operation under that name. ASSERT leaves only this helper,
// so after a failed call the test still goes on to its own checks.
void call(GameMangaer& manager, std::string_view operation) {
    ASSERT_TRUE(manager.callOperation(operation)) << operation << " is not a described operation";
}

// Adventure, belt 1 level 1, with the interstitial loaded and the sounds and ad calls so far forgotten.
void startAdventure(LevelTestWorld& env) {
    // The selection is fighter index 0, belt 1, then adventure, destruction and monster level 1.
    env.start("LevelFixture", 0, {0, 1, 1, 1, 1});
    env.run(1.0);
    env.newClips();
    env.newAdCalls();
}

TEST(Objective, TheLevelStaysFrozenUntilTimeon) {
    LevelTestWorld env;
    startAdventure(env);
    EXPECT_TRUE(env.shown("/Ui/Objective"));
    EXPECT_EQ(env.world.time().timeScale(), 0.0f);
    // With a time scale of 0 a frame adds nothing to game time, so a second of frames must leave
    // the clock exactly equal, without a tolerance.
    const double frozenAt = env.world.time().time();
    env.run(1.0);
    EXPECT_EQ(env.world.time().time(), frozenAt);
    call(env.manager(), "timeon");
    EXPECT_EQ(env.world.time().timeScale(), 1.0f);
    EXPECT_TRUE(env.newClips().empty());
    EXPECT_TRUE(env.newAdCalls().empty());
}

TEST(Pause, HoldsGameTimeAndItsRoutinesUntilResume) {
    LevelTestWorld env;
    startAdventure(env);
    call(env.manager(), "timeon");
    auto& waiter = *env.world.createObject("Waiter").addComponent<OneSecondWait>();
    // One frame passes first so that the wait is already under way when time stops.
    env.world.frame(LevelTestWorld::Frame);

    call(env.manager(), "pausebutton");
    EXPECT_EQ(env.newAdCalls(), Strings{"A show interstitial"});
    EXPECT_EQ(env.newClips(), Strings{"btnclick"});
    EXPECT_TRUE(env.shown("/Ui/Pause"));
    EXPECT_EQ(env.world.time().timeScale(), 0.0f);
    EXPECT_FALSE(env.manager().usefallitem);
    // Twice the length of the wait: a routine running on unscaled time would be done by now.
    env.run(2.0);
    EXPECT_FALSE(waiter.done);

    call(env.manager(), "resume");
    // Reading the calls and clips also empties them, so these lists hold only what resume added:
    // one click and no ad.
    EXPECT_TRUE(env.newAdCalls().empty());
    EXPECT_EQ(env.newClips(), Strings{"btnclick"});
    EXPECT_FALSE(env.shown("/Ui/Pause"));
    EXPECT_EQ(env.world.time().timeScale(), 1.0f);
    EXPECT_TRUE(env.manager().usefallitem);
    env.run(1.1);
    EXPECT_TRUE(waiter.done);
}

struct LeaveCase {
    const char* name;
    const char* control;
    int mode;
    int level;  // the adventure level played; destruction and monster play level 1
    // All three numbers are checked in each case, because next may raise only the one of the mode
    // being played: from level 2, mode 0 gives 3, 1, 1 and mode 2 gives 2, 2, 1.
    int levelAfter, destructionLevelAfter, monsterLevelAfter;
    const char* scene;
    const char* ad;
};

void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.name; }

class Leaving : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(Leaving, ShowsItsAdClicksAndLoadsTheSceneWithTimeRunning) {
    const LeaveCase& c = GetParam();
    LevelTestWorld env;
    env.start("LevelFixture", c.mode, {0, 1, c.level, 1, 1});
    env.run(1.0);
    env.newClips();
    env.newAdCalls();
    env.world.time().setTimeScale(0.0f);  // left from a pause or a frozen start

    call(env.manager(), c.control);
    EXPECT_EQ(env.newAdCalls(), Strings{c.ad});
    EXPECT_EQ(env.newClips(), Strings{"btnclick"});
    EXPECT_EQ(env.requestedScene(), c.scene);
    // The scale was 0 before the call, so 1 here shows that the control itself releases time.
    EXPECT_EQ(env.world.time().timeScale(), 1.0f);
    EXPECT_EQ(selections::levelselection::levelNumber, c.levelAfter);
    EXPECT_EQ(selections::DestructionMode::DeslevelNumber, c.destructionLevelAfter);
    EXPECT_EQ(selections::MonsterMode::DeslevelNumber, c.monsterLevelAfter);
    EXPECT_EQ(selections::Beltselection::beltNum, 1);
}

// The home cases at level 5 must ask for the menu at once, without the new-belt notice. In one the
// mode is destruction, where the adventure level 5 is only a stored choice; the other leaves
// through a different control than Home.
INSTANTIATE_TEST_SUITE_P(
    Controls, Leaving,
    ::testing::Values(
        LeaveCase{"NextInAdventure", "next", 0, 2, 3, 1, 1, "01_Game", "A show interstitial"},
        LeaveCase{"NextInDestruction", "next", 2, 2, 2, 2, 1, "01_Game", "A show interstitial"},
        LeaveCase{"NextInMonster", "next", 3, 2, 2, 1, 2, "01_Game", "A show interstitial"},
        LeaveCase{"NextInVersusChangesNoNumber", "next", 1, 2, 2, 1, 1, "01_Game", "A show interstitial"},
        LeaveCase{"NextInAnUnknownMode", "next", 6, 2, 2, 1, 1, "01_Game", "A show interstitial"},
        LeaveCase{"Restart", "onrestart", 0, 2, 2, 1, 1, "01_Game", "A show interstitial"},
        LeaveCase{"HomeAfterLevel2", "Home", 0, 2, 2, 1, 1, "MainMenu", "B showVideo"},
        LeaveCase{"HomeInDestructionAfterAdventureLevel5", "Home", 2, 5, 5, 1, 1, "MainMenu", "B showVideo"},
        LeaveCase{"PauseHomeAfterLevel5", "Homerefpausenandfail", 0, 5, 5, 1, 1, "MainMenu", "B showVideo"}),
    CaseName{});

struct NoticeCase {
    const char* name;
    int belt;
    std::vector<std::string> beltImagesShown;
};

void PrintTo(const NoticeCase& c, std::ostream* out) { *out << c.name; }

class NewBeltNotice : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(NewBeltNotice, RunsForThreeSecondsBeforeHomeAfterAdventureLevel5) {
    const NoticeCase& c = GetParam();
    LevelTestWorld env;
    env.start("LevelFixture", 0, {0, c.belt, 5, 1, 1});
    env.run(1.0);
    env.newClips();
    env.newAdCalls();
    // Start-up may already have left a scene name here, so the test watches for a change from it
    // and not for a non-empty name.
    const std::string loadBefore = env.requestedScene();

    call(env.manager(), "Home");
    EXPECT_TRUE(env.shown("/Ui/BeltNotice"));
    std::vector<std::string> shown;
    for (const char* image : {"Belt1", "Belt2", "Belt3"})
        if (env.shown(std::string("/Ui/BeltNotice/") + image)) shown.push_back(image);
    EXPECT_EQ(shown, c.beltImagesShown);
    // Just short of the 3 seconds, the ad, the click and the scene load must all still be held
    // back.
    env.run(2.9);
    EXPECT_TRUE(env.newAdCalls().empty());
    EXPECT_TRUE(env.newClips().empty());
    EXPECT_EQ(env.requestedScene(), loadBefore);

    // Goes frame by frame and stops at the first one that asks for a scene, while the notice can
    // still be inspected. The limit of twelve frames ends the loop if no request comes.
    for (int frames = 0; frames < 12 && env.requestedScene() == loadBefore; ++frames)
        env.world.frame(LevelTestWorld::Frame);
    EXPECT_FALSE(env.shown("/Ui/BeltNotice"));  // before the menu replaces the scene in the next frame
    EXPECT_EQ(env.newAdCalls(), Strings{"B showVideo"});
    EXPECT_EQ(env.newClips(), Strings{"btnclick"});
    EXPECT_EQ(env.requestedScene(), "MainMenu");
    EXPECT_EQ(env.world.time().timeScale(), 1.0f);
}

// The image is that of the belt after the one played: belt 2 shows Belt3, while belt 3 has no
// successor and shows none.
INSTANTIATE_TEST_SUITE_P(Belts, NewBeltNotice,
                         ::testing::Values(NoticeCase{"TheNextBeltsImage", 2, {"Belt3"}},
                                           NoticeCase{"AfterTheLastBeltOnlyTheFrame", 3, {}}),
                         CaseName{});

TEST(Sounds, TheTransitionEffectPlaysTrans) {
    LevelTestWorld env;
    startAdventure(env);
    call(env.manager(), "soundtransiction");
    EXPECT_EQ(env.newClips(), Strings{"Trans"});
}

TEST(StartUp, PlaysTheMusic) {
    LevelTestWorld env;
    env.newClips();
    env.start("LevelFixture", 1, {});
    EXPECT_EQ(env.newClips(), Strings{"MusicLoop"});
}

}  // namespace
}  // namespace game::testing

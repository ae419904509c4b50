// The level's events that need no enemies: coins picked up by the fighter's body, the girl mission, and the
// countdown of bonus and time-limit levels with the outcome the wave system takes from it. They play in a
// small scene of their own ("LevelEventsFixture") with physics, a fighter that carries the coin pickup, the
// game's coin and pickup effect prototypes, and four layouts: a bonus level, a time-limit level, a girl mission and a level that is both bonus and time
// limit. Results are read from the progress store as well as from the HUD and the panels.

#include "LevelTestWorld.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/unit/HealthSystem.h"
#include "game/level/EnemyWaveSystem.h"
#include "game/level/GirlDancing.h"
#include "game/level/TimeManager.h"
#include "game/level/TriggerCheck.h"

#include <ostream>
#include <fstream>

namespace game::testing {
namespace {

// The paths written here are the ones the tests read back, so a renamed object breaks both the
// references inside the JSON and the checks below. The order of "Levels" has to match the Layout
// enum. The floor's top lies at y = 0 (centre -0.5, height 1), where the start points are. The
// three coins sit at x = 3, 6 and 9, so the tests can reach coin n at 3 * n.
const char* const EventsScene = R"({"objects": [
  {"prototype": "AudioPlayer"},
  {"prototype": "CoinService"},
  {"name": "Floor", "layer": "Environment", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "size": [80, 1, 20]}]},
  {"name": "Manager", "components": [
    {"type": "GameMangaer", "panels": [null, "/Ui/Fail", "/Ui/Complete", "/Ui/Hud"],
     "StartObjectivepanel": "/Ui/Objective", "Revivepanel": "/Ui/Revive",
     "belts": ["/Modes/Adventure/Belt1"], "Modes": ["/Modes/Adventure", "/Modes/Versus"],
     "Characters": ["prototype:EventFighter"], "PrevPosbeforRevived": "/Manager/RevivePoint",
     "Progressbar": "/Ui/Hud/Bar", "progresspercent": "/Ui/Hud/Percent", "timeimage": "/Ui/Hud/Time", "coincounterbox": "/Ui/Hud/Coins",
     "coincounter": "/Ui/Hud/Coins/Count", "TotalPrizeText": "/Ui/Complete/Total"},
    {"type": "TimeManager", "TimerText": "/Ui/Hud/Time/Text"}],
   "children": [{"name": "RevivePoint"}]},
  {"name": "Modes", "children": [
    {"name": "Adventure", "active": false, "children": [
      {"name": "Belt1", "active": false,
       "components": [{"type": "Beltlevelmanager", "Levels": [
         "/Modes/Adventure/Belt1/Bonus", "/Modes/Adventure/Belt1/TimeLimit", "/Modes/Adventure/Belt1/Girl",
         "/Modes/Adventure/Belt1/Both"]}],
       "children": [
         {"name": "Bonus", "active": false,
          "components": [{"type": "EnemyWaveSystem", "isbonuslevel": true, "Leveltime": 10, "Levelprice": 50,
                          "PlayerPosition": "/Modes/Adventure/Belt1/Bonus/Start"}],
          "children": [{"name": "Start", "position": [0, 0, 0]},
                       {"prototype": "Coin", "name": "CoinA", "position": [3, 0.6, 0]},
                       {"prototype": "Coin", "name": "CoinB", "position": [6, 0.6, 0]},
                       {"prototype": "Coin", "name": "CoinC", "position": [9, 0.6, 0]}]},
         {"name": "TimeLimit", "active": false,
          "components": [{"type": "EnemyWaveSystem", "istimelimitlevel": true, "Leveltime": 10, "Levelprice": 60,
                          "PlayerPosition": "/Modes/Adventure/Belt1/TimeLimit/Start"}],
          "children": [{"name": "Start", "position": [0, 0, 0]}]},
         {"name": "Girl", "active": false,
          "components": [{"type": "EnemyWaveSystem", "Girlmission": true, "Levelprice": 70,
                          "PlayerPosition": "/Modes/Adventure/Belt1/Girl/Start"}],
          "children": [{"name": "Start", "position": [0, 0, 0]},
                       {"name": "Girl", "layer": "Girl", "position": [4, 0.9, 0],
                        "components": [{"type": "BoxCollider", "size": [0.6, 1.8, 0.6]},
                                       {"type": "Animator", "controller": "GirlTest"},
                                       {"type": "GirlDancing", "GirlParticle": "/Modes/Adventure/Belt1/Girl/Girl/Sparkles",
                                        "GirlAnimator": "/Modes/Adventure/Belt1/Girl/Girl"}],
                        "children": [{"name": "Sparkles"}]}]},
         {"name": "Both", "active": false,
          "components": [{"type": "EnemyWaveSystem", "isbonuslevel": true, "istimelimitlevel": true,
                          "Leveltime": 5, "Levelprice": 40, "PlayerPosition": "/Modes/Adventure/Belt1/Both/Start"}],
          "children": [{"name": "Start", "position": [0, 0, 0]}]}]}]},
    {"name": "Versus", "active": false}]},
  {"name": "Ui", "components": [{"type": "Canvas"}], "children": [
    {"name": "Hud", "children": [
      {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Slider", "maxValue": 3}]},
      {"name": "Percent", "components": [{"type": "Text", "text": "0%"}]},
      {"name": "Time", "active": false, "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
      {"name": "Coins", "active": false, "children": [{"name": "Count", "components": [{"type": "Text", "text": "0"}]}]}]},
    {"name": "Objective", "active": false}, {"name": "Revive", "active": false},
    {"name": "Fail", "active": false},
    {"name": "Complete", "active": false, "children": [{"name": "Total", "components": [{"type": "Text"}]}]}]}
]})";

const char* const EventFighter = R"({"name": "EventFighter", "tag": "Player", "layer": "Player", "components": [
  {"type": "Rigidbody", "mass": 70, "freezeRotationX": true, "freezeRotationY": true, "freezeRotationZ": true},
  {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8},
  {"type": "HealthSystem", "MaxHp": 100},
  {"type": "TriggerCheck", "pickupEffect": "prototype:CoinPickupEffect"}]})";

// Both states play the same clip, so only the state's name tells whether the dance was triggered.
// The transition has no duration, which lets a test find the animator in "Dance" right after the
// touch.
const char* const GirlController = R"({
  "parameters": [{"name": "Dance", "type": "trigger"}],
  "states": [{"name": "Waiting", "clip": "Idle"}, {"name": "Dance", "clip": "Idle"}],
  "defaultState": "Waiting",
  "transitions": [{"from": "any", "to": "Dance", "duration": 0, "conditions": [{"parameter": "Dance", "mode": "set"}]}]
})";

// Each value is the one-based place of the layout in the "Levels" list of the scene. It serves
// both as the level selected and as the value of "lvlunlock1", so the value plus one is what a win
// unlocks.
enum Layout { Bonus = 1, TimeLimit = 2, Girl = 3, Both = 4 };

// Shared ground for the scene tests: lay() loads a layout and leaves it frozen, start() also sets
// its time running, and stepTo() brings the fighter into contact with things. The accessors are of
// use only after one of the first two has run, since they read the loaded scene.
class LevelEvents : public ::testing::Test {
protected:
    // The content has to be on disk and the scene in the build list before lay() loads it. Each
    // stream is a temporary that closes at the end of its statement, so the files are complete by
    // then.
    LevelEvents() {
        const auto& dir = LevelContent::dir();
        std::ofstream(dir / "scenes/LevelEventsFixture.json") << EventsScene;
        std::ofstream(dir / "prototypes/EventFighter.json") << EventFighter;
        std::ofstream(dir / "animations/controllers/GirlTest.json") << GirlController;
        auto scenes = env.world.scenes().buildList();
        scenes.push_back("LevelEventsFixture");
        env.world.scenes().setBuildList(scenes);
        TimeManager::TotalTime = 99.0f;  // what an earlier level may have left
        TimeManager::IstimeStart = true;
        // A count other than zero lets a test see that the fighter's start-up really resets it.
        TriggerCheck::counter = 7;
    }

    // The layout laid out and frozen under its objective panel, as the player first sees it.
    void lay(Layout layout) {
        // The level played is also the last one unlocked, so a win shows as this value plus one
        // and a loss leaves it as it is.
        env.world.store().setInt("lvlunlock1", static_cast<int>(layout));
        env.start("LevelEventsFixture", 0, {0, 1, static_cast<int>(layout), 0, 0});
        ASSERT_EQ(env.loadError, "");
        env.run(0.05);
    }

    // Most tests begin here; one that has to see the level still frozen calls lay() instead.
    void start(Layout layout) {
        lay(layout);
        env.manager().timeon();
    }

    EnemyWaveSystem& waves() const { return *EnemyWaveSystem::instance; }
    // Looked up anew on each call, because a revive replaces the fighter and a kept reference
    // would then point to the old one.
    engine::SceneObject& fighter() const { return *env.manager().instantiatedPlayer; }
    std::string text(const std::string& path) const { return env.at(path).getComponent<engine::Text>()->text; }
    // The default of -1 keeps a missing balance apart from an empty one.
    int coins() { return env.world.store().getInt("coins", -1); }

    // Teleports the fighter to x and lets two physics steps find what it touches there.
    void stepTo(float x) {
        // Height and depth go back to zero too, so x alone decides what the fighter touches.
        fighter().transform().setPosition({x, 0.0f, 0.0f});
        env.run(0.05);
    }

    // The world has to be declared first: the two systems below are built on it and, as members
    // are destroyed in reverse order, go before it does.
    LevelTestWorld env;
    engine::PhysicsWorld physics{env.world};
    engine::AnimationSystem animation{env.world};
};

// Follows three coins from pickup to payment. Health is fixed at half so that the score, and with
// it the total, is an exact number.
TEST_F(LevelEvents, CoinsCountOnTheHudAndPayTenEachAtTheLevelsEnd) {
    start(Bonus);
    EXPECT_EQ(TriggerCheck::counter, 0);  // the fighter's start-up starts the count again
    fighter().getComponent<HealthSystem>()->CurrentHp = env.manager().maxhealth * 0.5f;  // a score of 100
    const int before = coins();
    for (int coin = 1; coin <= 3; ++coin) {
        stepTo(3.0f * static_cast<float>(coin));
        EXPECT_EQ(TriggerCheck::counter, coin);
        EXPECT_EQ(text("/Ui/Hud/Coins/Count"), std::to_string(coin));
        env.run(0.5);  // the pickup sound plays at most every half second
    }
    EXPECT_EQ(env.world.find("/Modes/Adventure/Belt1/Bonus/CoinA"), nullptr);
    stepTo(3.0f);  // where a coin was: nothing more to pick
    EXPECT_EQ(TriggerCheck::counter, 3);
    // Three clips are expected only because the loop waits after each coin; pickups closer
    // together would share a sound.
    const auto clips = env.newClips();
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "ButtonStart"), 3);
    // The third coin's effect is not yet 0.6 s old here, so it still exists. The next 0.6 s take
    // it past its one second.
    EXPECT_NE(env.world.find("CoinPickupEffect"), nullptr);
    env.run(0.6);
    EXPECT_EQ(env.world.find("CoinPickupEffect"), nullptr);  // each effect goes after a second

    // The bonus level's countdown wins it; the coins are paid with the prize.
    env.run(7.0);
    // About 9.3 s have run by now: three times 0.55 in the loop, then 0.05, 0.6 and 7.0. That
    // leaves less than one of the level's 10 seconds, which ends it.
    ASSERT_TRUE(env.manager().isgamecompleted);
    env.run(7.1);
    ASSERT_TRUE(env.shown("/Ui/Complete"));
    // The level's price of 50, three coins at 10 each, and the score of 100 make 180.
    const int expected = 50 + 30 + 100;
    EXPECT_EQ(text("/Ui/Complete/Total"), std::to_string(expected));
    EXPECT_EQ(coins(), before + expected);
    EXPECT_EQ(env.world.store().getInt("lvlunlock1"), 2);
}

// The counter belongs to no single fighter, being static, so it is the new fighter's start-up that
// has to clear it.
TEST_F(LevelEvents, ARevivedFighterCountsItsCoinsFromNothing) {
    start(Bonus);
    stepTo(3.0f);
    ASSERT_EQ(TriggerCheck::counter, 1);
    env.manager().Revive();
    // Long enough for the new fighter to arrive and start up, which clears the count.
    env.run(0.3);
    EXPECT_EQ(TriggerCheck::counter, 0);
    EXPECT_EQ(text("/Ui/Hud/Coins/Count"), "1");  // the display keeps its text until the next coin
    env.manager().instantiatedPlayer->transform().setPosition({6.0f, 0.0f, 0.0f});
    env.run(0.05);
    // The text reads "1" before and after this coin, so the counter below is what shows that the
    // coin was taken and that counting began again from zero.
    EXPECT_EQ(text("/Ui/Hud/Coins/Count"), "1");
    EXPECT_EQ(TriggerCheck::counter, 1);
}

struct CountdownCase {
    const char* name;
    Layout layout;
    bool won;  // else lost by the time limit
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const CountdownCase& c, std::ostream* out) { *out << c.name; }

class Countdown : public LevelEvents, public ::testing::WithParamInterface<CountdownCase> {};

// Runs each timed layout to just before and just after the last second, then checks the outcome
// the wave system took from it.
TEST_P(Countdown, EndsTheLevelWhenLessThanASecondIsLeft) {
    const CountdownCase& c = GetParam();
    start(c.layout);
    EXPECT_TRUE(TimeManager::IstimeStart);
    EXPECT_FALSE(env.shown("/Ui/Hud/Bar"));
    EXPECT_FALSE(env.shown("/Ui/Hud/Percent")) << "no percentage without its bar";
    EXPECT_TRUE(env.shown("/Ui/Hud/Time"));
    EXPECT_EQ(env.shown("/Ui/Hud/Coins"), waves().isbonuslevel);
    const int before = coins();
    const float length = waves().Leveltime;
    // For a length of 10 this runs 8.9 s and leaves 1.1, shown as one second. The 0.15 s that
    // follow leave 0.95, which shows as zero and ends the level.
    env.run(length - 1.1);
    EXPECT_FALSE(env.manager().isgamecompleted);
    EXPECT_EQ(text("/Ui/Hud/Time/Text"), "00 : 01");
    env.run(0.15);
    EXPECT_EQ(text("/Ui/Hud/Time/Text"), "00 : 00");
    // Set for a loss by time as well as for a win, so it says that the level is over and not how.
    // The two flags below tell the outcomes apart.
    EXPECT_TRUE(env.manager().isgamecompleted);
    EXPECT_EQ(waves().obj1, c.won);
    EXPECT_EQ(waves().timefinish, !c.won);
    env.run(7.1);
    EXPECT_EQ(env.shown("/Ui/Complete"), c.won);
    EXPECT_EQ(env.shown("/Ui/Fail"), !c.won);
    if (c.won) {
        // Only a gain is checked, because health is not fixed here and the score is part of the
        // payment.
        EXPECT_GT(coins(), before);
        EXPECT_EQ(env.world.store().getInt("lvlunlock1"), static_cast<int>(c.layout) + 1);
        return;
    }
    // The time-limit loss: frozen, no prize, no unlock, no sound.
    EXPECT_EQ(env.world.time().timeScale(), 0.0f);
    EXPECT_FALSE(env.shown("/Ui/Hud"));
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(env.manager().lvlfailprize, 0);
    EXPECT_EQ(env.world.store().getInt("lvlunlock1"), static_cast<int>(c.layout));
    const auto clips = env.newClips();
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "Losesound"), 0);
    // Clearing the waves afterwards cannot win it.
    waves().obj0 = true;
    env.run(0.1);
    EXPECT_FALSE(env.shown("/Ui/Complete"));
}

// The last case has both flags set and shows that the bonus rule prevails over the time limit.
INSTANTIATE_TEST_SUITE_P(Levels, Countdown,
                         ::testing::Values(CountdownCase{"BonusLevelIsWon", Bonus, true},
                                           CountdownCase{"TimeLimitLevelIsLost", TimeLimit, false},
                                           CountdownCase{"BonusAndTimeLimitCountsAsAWin", Both, true}),
                         CaseName{});

TEST_F(LevelEvents, ATimeLimitLevelClearedInTimeIsWonAndTheCountdownsEndChangesNothing) {
    start(TimeLimit);
    env.run(3.0);
    waves().obj0 = true;
    env.run(0.05);
    ASSERT_TRUE(env.manager().isgamecompleted);
    // Passes the 7 s until the panel opens and also the moment, about 7 s away, when the countdown
    // would have run out. A late loss would show the fail panel and freeze time.
    env.run(8.0);
    EXPECT_TRUE(env.shown("/Ui/Complete"));
    EXPECT_FALSE(env.shown("/Ui/Fail"));
    EXPECT_EQ(env.world.time().timeScale(), 1.0f);
}

TEST_F(LevelEvents, TheCountdownWaitsForTheObjectivePanelToClose) {
    lay(TimeLimit);
    ASSERT_EQ(env.world.time().timeScale(), 0.0f);
    env.run(5.0);
    // Exactly the layout's Leveltime, so the 99 left by the constructor was replaced and none of
    // the 5 s was counted.
    EXPECT_EQ(TimeManager::TotalTime, 10.0f);
    EXPECT_EQ(text("/Ui/Hud/Time/Text"), "00 : 10");
    env.manager().timeon();
    env.run(0.05);
    EXPECT_LT(TimeManager::TotalTime, 10.0f);
    // Seconds are cut, not rounded, so the display drops to 9 as soon as any time has passed.
    EXPECT_EQ(text("/Ui/Hud/Time/Text"), "00 : 09");
}

TEST_F(LevelEvents, APauseHoldsTheCountdown) {
    start(TimeLimit);
    env.run(2.0);
    const std::string shown = text("/Ui/Hud/Time/Text");
    env.world.time().setTimeScale(0.0f);
    // Far more than the 8 s still left, so a countdown that ignored the time scale would have
    // ended the level.
    env.run(20.0);
    EXPECT_EQ(text("/Ui/Hud/Time/Text"), shown);
    EXPECT_FALSE(env.manager().isgamecompleted);
}

TEST_F(LevelEvents, AGirlMissionEndsOnlyWithTheWavesClearedAndTheGirlFreeInEitherOrder) {
    for (const bool girlFirst : {false, true}) {
        SCOPED_TRACE(girlFirst ? "girl first" : "waves first");
        // Each pass loads the scene again, which gives it a fresh manager, wave system and girl.
        start(Girl);
        EXPECT_FALSE(TimeManager::IstimeStart);
        if (!girlFirst) {
            waves().obj0 = true;
            env.run(1.0);
            EXPECT_FALSE(env.manager().isgamecompleted);
        }
        // The capsule's edge comes to 3.5 + 0.3 = 3.8, while her box begins at 4 - 0.3 = 3.7, so
        // the two overlap by 0.1.
        stepTo(3.5f);  // the fighter's body touches hers
        EXPECT_TRUE(waves().Girlisfree);
        const auto clips = env.newClips();
        EXPECT_EQ(std::count(clips.begin(), clips.end(), "Thankyou"), 1);
        EXPECT_FALSE(env.shown("/Modes/Adventure/Belt1/Girl/Girl/Sparkles"));
        EXPECT_TRUE(GirlDancing::instance->GirlAnimator->currentStateInfo().isName("Dance")) << env.log.dump();
        if (girlFirst) {
            env.run(1.0);
            EXPECT_FALSE(env.manager().isgamecompleted);
            waves().obj0 = true;
        }
        // Whichever condition was met second, the level has to end within these few frames.
        env.run(0.05);
        EXPECT_TRUE(env.manager().isgamecompleted);
    }
}

struct TimeTextCase {
    float seconds;
    const char* shown;
};

// The cases cover cut fractions (60.98 gives "01 : 00", 0.99 gives "00 : 00") and minutes that
// outgrow two digits (6000 s gives "100 : 00").
TEST(TimeManagerText, ShowsMinutesAndSecondsWithAtLeastTwoDigitsEach) {
    const TimeTextCase cases[] = {{75.0f, "01 : 15"}, {5.0f, "00 : 05"},   {600.0f, "10 : 00"},
                                  {6000.0f, "100 : 00"}, {60.98f, "01 : 00"}, {0.99f, "00 : 00"},
                                  {599.9f, "09 : 59"}, {59.5f, "00 : 59"}};
    for (const TimeTextCase& c : cases) EXPECT_EQ(TimeManager::formatTime(c.seconds), c.shown) << c.seconds;
}

}  // namespace
}  // namespace game::testing

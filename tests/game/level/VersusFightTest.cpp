// The versus bout in the level scene as shipped: the opponent the menu chose is brought in at its spawn point and
// the fighter at its own, the "3", "2", "1", "FIGHT" countdown runs a second a step with its sounds while the
// controls are hidden and the opponent's AI is off, and the opponent's fall wins the bout.

#include "LevelTestWorld.h"

#include "engine/ui/Text.h"
#include "game/camera/CameraFollow.h"
#include "game/enemy/EnemyAI.h"
#include "game/level/Multiplayeringame.h"
#include "game/unit/HealthSystem.h"

#include <algorithm>

namespace game::testing {
namespace {

constexpr const char* Versus = "/Modes/Versus";
constexpr const char* CountdownText = "/Modes/Versus/CountdownCanvas/Countdown";
constexpr const char* Complete = "/Canvas/CompletePanel";
// The order matters: the position in this list is the number given to start(), so 0 is VIPER and 3
// is GHOST.
const std::vector<std::string> Opponents = {"VIPER", "TANK", "BLAZE", "GHOST"};

class VersusFight : public ::testing::Test {
protected:
    // Sets the mode and the chosen opponent before loading, because the bout is already set up
    // when loadNow returns. A failed ASSERT in here leaves only this helper, not the test that
    // called it.
    void start(int opponent) {
        // The flag is static and outlives a test's world, so a death left by an earlier test is
        // cleared before the scene loads.
        EnemyAI::isdead = false;
        env.world.store().setInt("ModetoPlay", 1);
        Selection{}.apply();
        selections::Multiplayer::selectedenemy = opponent;
        env.loadError = env.world.scenes().loadNow("01_Game");
        ASSERT_EQ(env.loadError, "");
        ASSERT_TRUE(Multiplayeringame::instance);
    }
    Multiplayeringame& versus() const { return *Multiplayeringame::instance; }
    // Dereferences the opponent, so it may only be used after a start with a number from 0 to 3;
    // the test with an unlisted number asks versus() for the pointer instead.
    engine::SceneObject& opponent() const { return *versus().opponent(); }
    EnemyAI& opponentAI() const { return *opponent().getComponent<EnemyAI>(); }
    // The countdown text as a player sees it: "" while hidden.
    std::string countdownShown() const {
        // Looks at the whole hierarchy, so the text also counts as hidden when only the canvas
        // above it is switched off.
        const engine::SceneObject& text = env.at(CountdownText);
        return text.activeInHierarchy() ? text.getComponent<engine::Text>()->text : std::string{};
    }
    bool followCameraOn() const { return env.at("/CameraRig").getComponent<CameraFollow>()->enabled(); }
    int coins() { return env.world.store().getInt("coins", 0); }

    LevelTestWorld env;
};

struct OpponentCase {
    const char* name;
    int selectedenemy;
};

void PrintTo(const OpponentCase& c, std::ostream* out) { *out << c.name; }

// Adds the parameter through WithParamInterface because VersusFight already derives from Test;
// TestWithParam would bring in a second Test base.
class ChosenOpponent : public VersusFight, public ::testing::WithParamInterface<OpponentCase> {};

TEST_P(ChosenOpponent, StandsAtTheSpawnPointFacingTheFighterAtItsStart) {
    start(GetParam().selectedenemy);
    EXPECT_TRUE(env.log.problems.empty()) << env.log.dump();
    const std::string chosen = Opponents[static_cast<std::size_t>(GetParam().selectedenemy)];
    // Checks all four, so the chosen opponent must be shown and the other three hidden.
    for (const std::string& name : Opponents)
        EXPECT_EQ(env.shown(std::string(Versus) + "/Opponents/" + name), name == chosen) << name;
    EXPECT_EQ(opponent().name(), chosen);
    EXPECT_EQ(opponentAI().enemyName, chosen);
    const engine::Transform& spawn = env.at(std::string(Versus) + "/SpawnPoint").transform();
    EXPECT_NEAR(glm::distance(opponent().transform().position(), spawn.position()), 0.0f, 1e-3f);

    GameMangaer& manager = env.manager();
    ASSERT_TRUE(manager.instantiatedPlayer);
    EXPECT_EQ(manager.instantiatedPlayer->name(), "Fighter0");
    const engine::Transform& start = env.at(std::string(Versus) + "/PlayerPosinmultilayer").transform();
    EXPECT_NEAR(glm::distance(manager.instantiatedPlayer->transform().position(), start.position()), 0.0f, 1e-3f);
    // A quaternion and its negative are the same rotation, so a dot product of 1 or -1 both mean
    // equal facing.
    EXPECT_NEAR(std::abs(glm::dot(manager.instantiatedPlayer->transform().rotation(), start.rotation())), 1.0f,
                1e-5f);
    EXPECT_TRUE(env.shown("/GameMangaer/Pooler"));
    EXPECT_FALSE(env.shown("/Canvas/ObjectivePanel"));
    EXPECT_FALSE(env.shown("/Canvas/HUD/ProgressBar"));
    EXPECT_FALSE(env.shown("/Canvas/HUD/ProgressPercent"));
    EXPECT_EQ(env.world.time().timeScale(), 1.0f);  // no wave system freezes a versus start
    // Exactly one arena.
    int arenas = 0;
    // Counts the active arenas without naming one, so the test holds whichever arena is picked.
    for (const engine::SceneObject* arena : env.at(std::string(Versus) + "/Arenas").children())
        arenas += arena->activeSelf() ? 1 : 0;
    EXPECT_EQ(arenas, 1);
}

INSTANTIATE_TEST_SUITE_P(Menu, ChosenOpponent,
                         ::testing::Values(OpponentCase{"Viper", 0}, OpponentCase{"Tank", 1},
                                           OpponentCase{"Blaze", 2}, OpponentCase{"Ghost", 3}),
                         CaseName{});

TEST_F(VersusFight, EachOpponentHasItsOwnStats) {
    start(0);
    std::vector<std::pair<float, float>> stats;  // hit points, walking speed
    for (const std::string& name : Opponents) {
        const engine::SceneObject& unit = env.at(std::string(Versus) + "/Opponents/" + name);
        stats.emplace_back(unit.getComponent<HealthSystem>()->MaxHp, unit.getComponent<EnemyAI>()->walkSpeed);
        EXPECT_FALSE(unit.getComponent<EnemyAI>()->enableAI) << name << " must wait for the countdown";
    }
    // Compares each of the six pairs once. The stats are compared as a whole, so two opponents may
    // share hit points if their walking speeds differ.
    for (std::size_t a = 0; a < Opponents.size(); ++a)
        for (std::size_t b = a + 1; b < Opponents.size(); ++b)
            EXPECT_NE(stats[a], stats[b]) << Opponents[a] << " and " << Opponents[b];
}

TEST_F(VersusFight, CountsThreeTwoOneFightASecondApartThenTheOpponentActs) {
    start(1);
    // What the player sees and hears in each frame where something changes, with the time it changed at.
    struct Change {
        std::string text;
        double at;
    };
    // Starts with the text already up after loading, so the "3" counts as the change at time 0 and
    // the loop records only what follows.
    std::vector<Change> changes{{countdownShown(), 0.0}};
    std::vector<std::string> sounds;
    const std::vector<std::string> countdownSounds = {"3", "2", "1", "Fight"};
    const auto hear = [&] {
        for (const std::string& clip : env.newClips())
            if (std::find(countdownSounds.begin(), countdownSounds.end(), clip) != countdownSounds.end())
                sounds.push_back(clip);
    };
    // Collects the clips played during the load, before the first frame of the loop.
    hear();
    const double begin = env.world.time().time();
    bool aiOnEarly = false;
    bool controlsEarly = false;
    bool cameraEarly = false;
    // Runs half a second past the expected end at 4.0, so a text that came back after "FIGHT"
    // would show up as an extra change.
    while (env.world.time().time() - begin < 4.5) {
        env.world.frame(LevelTestWorld::Frame);
        hear();
        const double t = env.world.time().time() - begin;
        if (countdownShown() != changes.back().text) changes.push_back({countdownShown(), t});
        // Stops just short of 4.0, so the frame in which the bout is released is not mistaken for
        // an early start.
        if (t < 3.95) {
            aiOnEarly |= opponentAI().enableAI;
            controlsEarly |= env.shown("/Canvas/HUD");
            cameraEarly |= followCameraOn();
        }
    }
    const std::vector<std::pair<std::string, double>> expected = {
        {"3", 0.0}, {"2", 1.0}, {"1", 2.0}, {"FIGHT", 3.0}, {"", 4.0}};
    ASSERT_EQ(changes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(changes[i].text, expected[i].first);
        // A change is only seen at the end of a frame, so it may be noted up to one frame late;
        // the other half frame leaves room for rounding.
        EXPECT_NEAR(changes[i].at, expected[i].second, 1.5 * LevelTestWorld::Frame) << changes[i].text;
    }
    EXPECT_EQ(sounds, countdownSounds);
    EXPECT_FALSE(aiOnEarly);
    EXPECT_FALSE(controlsEarly);
    EXPECT_FALSE(cameraEarly);
    EXPECT_TRUE(opponentAI().enableAI);
    EXPECT_TRUE(opponentAI().enabled());
    EXPECT_TRUE(env.shown("/Canvas/HUD"));
    EXPECT_TRUE(followCameraOn());
}

TEST_F(VersusFight, TheOpponentsFallWinsTheBoutOnceWithTheVersusPanel) {
    start(0);
    env.run(4.1);
    const int before = coins();
    // Discards the clips of the countdown, so the count below covers only the fall.
    env.newClips();
    opponent().getComponent<HealthSystem>()->SubstractHealth(1000.0f);
    env.world.frame(LevelTestWorld::Frame);
    EXPECT_FALSE(EnemyAI::isdead);  // taken
    const std::vector<std::string> clips = env.newClips();
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "Winsound"), 1);
    // Together with the next run this brackets the delay: the panel is still hidden about 4.9
    // seconds after the fall and up by about 5.1.
    env.run(4.9);
    EXPECT_FALSE(env.shown(Complete));
    env.run(0.2);
    ASSERT_TRUE(env.shown(Complete));
    EXPECT_FALSE(env.shown(std::string(Complete) + "/Frame/NextButton"));
    EXPECT_FALSE(env.shown(std::string(Complete) + "/Frame/RestartButton"));
    // A lower bound only, as the reward may exceed the fixed price; the coins are then compared
    // with the reward actually given.
    EXPECT_GE(env.manager().totalReward, env.manager().fixedpriceformultiplayer);
    EXPECT_EQ(coins(), before + env.manager().totalReward);
    env.run(1.0);
    EXPECT_EQ(coins(), before + env.manager().totalReward);  // paid once
}

TEST_F(VersusFight, ADeathLeftFromAnEarlierLevelDoesNotEndTheNewBout) {
    // Set before loading, and the scene is loaded through env.start because the fixture's own
    // start() would clear the flag.
    EnemyAI::isdead = true;
    env.start("01_Game", 1, {});
    ASSERT_EQ(env.loadError, "");
    env.newClips();
    // Long enough to pass the four-second countdown, and to show the panel if the old death were
    // taken at the start; a win taken later would be caught by its sound.
    env.run(6.0);
    const std::vector<std::string> clips = env.newClips();
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "Winsound"), 0);
    EXPECT_FALSE(env.shown(Complete));
}

TEST_F(VersusFight, AnOpponentTheListDoesNotHaveIsReportedAndTheFighterStillPlaced) {
    // The list has four opponents, numbered 0 to 3, so 7 lies past its end.
    start(7);
    EXPECT_TRUE(env.log.hasProblemContaining("enemieslist has no element 7")) << env.log.dump();
    EXPECT_EQ(versus().opponent(), nullptr);
    EXPECT_TRUE(env.manager().instantiatedPlayer);
    // The countdown must still finish without an opponent and give the controls back.
    env.run(4.1);
    EXPECT_TRUE(env.shown("/Canvas/HUD"));
}

}  // namespace
}  // namespace game::testing

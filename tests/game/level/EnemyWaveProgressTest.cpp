// The waves of a level played through: a wave released only behind the previous wave's boundary, destroyed units
// counted from the enemies' announcement, the camera's area moving with the wave, and the last wave clearing the
// level under each kind of objective. The units are plain objects that announce their destruction as an enemy
// does; the fighter is a body that the test moves across the boundaries.

#include "LevelTestWorld.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Slider.h"
#include "game/camera/CameraFollow.h"
#include "game/enemy/EnemyActions.h"
#include "game/level/EnemyWaveSystem.h"

#include "game/enemy/EnemyAI.h"
#include "game/enemy/EnemyManager.h"

#include <fstream>
#include <functional>

namespace game::testing {
namespace {

// The scene with the units A..E made by `unit` from their name and x.
std::string wavesScene(const std::function<std::string(const char*, float)>& unit) {
    // The fighter starts at x = 8 and advances towards negative x. It meets A, B and C first, then
    // Area1 at 0, then D and E, then Area2 at -12, which starts inactive. "Loose" is listed in no
    // wave, so the tests can announce a unit that must not count. Paths in the components have to
    // match the nesting of the objects below them, so renaming or moving an object means changing
    // both.
    return R"({"objects": [
  {"prototype": "AudioPlayer"},
  {"name": "Floor", "layer": "Environment", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "size": [80, 1, 20]}]},
  {"name": "Manager", "components": [
    {"type": "GameMangaer", "panels": [null, "/Ui/Fail", "/Ui/Complete", "/Ui/Hud"],
     "StartObjectivepanel": "/Ui/Objective", "belts": ["/Modes/Adventure/Belt1"],
     "Modes": ["/Modes/Adventure", "/Modes/Versus"], "Characters": ["prototype:WaveFighter"],
     "Progressbar": "/Ui/Hud/Bar"}]},
  {"name": "Modes", "children": [
    {"name": "Adventure", "active": false, "children": [
      {"name": "Belt1", "active": false,
       "components": [{"type": "Beltlevelmanager", "Levels": ["/Modes/Adventure/Belt1/Waves"]}],
       "children": [
         {"name": "Waves", "active": false,
          "components": [{"type": "EnemyWaveSystem", "PlayerPosition": "/Modes/Adventure/Belt1/Waves/Start",
            "EnemyWaves": [
              {"EnemyList": ["/Modes/Adventure/Belt1/Waves/A", "/Modes/Adventure/Belt1/Waves/B",
                             "/Modes/Adventure/Belt1/Waves/C"],
               "AreaCollider": "/Modes/Adventure/Belt1/Waves/Area1"},
              {"EnemyList": ["/Modes/Adventure/Belt1/Waves/D", "/Modes/Adventure/Belt1/Waves/E"],
               "AreaCollider": "/Modes/Adventure/Belt1/Waves/Area2"}]}],
          "children": [{"name": "Start", "position": [8, 0, 0]},
                       )" + unit("A", 4.0f) + ", " + unit("B", 3.0f) + ", " + unit("C", 2.0f) + ", " +
           unit("D", -6.0f) + ", " + unit("E", -7.0f) + R"(,
                       {"name": "Loose"},
                       {"name": "Area1", "layer": "Environment", "position": [0, 2, 0],
                        "components": [{"type": "BoxCollider", "size": [0.4, 4, 12]}]},
                       {"name": "Area2", "layer": "Environment", "active": false, "position": [-12, 2, 0],
                        "components": [{"type": "BoxCollider", "size": [0.4, 4, 12]}]}]}]}]},
    {"name": "Versus", "active": false}]},
  {"name": "Ui", "components": [{"type": "Canvas"}], "children": [
    {"name": "Hud", "children": [{"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Slider"}]}]},
    {"name": "Objective", "active": false}, {"name": "Fail", "active": false}, {"name": "Complete", "active": false}]},
  {"name": "Rig", "components": [{"type": "CameraFollow", "MinLeft": 20, "MaxRight": -40}]}
]})";
}

// The x is ignored: a plain unit has only a name, and with no collider it cannot get in the
// fighter's way.
std::string plainUnit(const char* name, float) { return std::string(R"({"name": ")") + name + R"("})"; }

// Without gravity and with its rotation frozen, the body stays where a test puts it. The scene's
// Characters list refers to it by the name of the prototype file written in the fixture's
// constructor.
const char* const WaveFighter = R"({"name": "WaveFighter", "tag": "Player", "layer": "Player", "components": [
  {"type": "Rigidbody", "mass": 70, "useGravity": false, "freezeRotationX": true, "freezeRotationY": true,
   "freezeRotationZ": true},
  {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8}]})";

const std::string Layout = "/Modes/Adventure/Belt1/Waves/";

// Writes the scene and the fighter's prototype to disk, adds the scene to the build list and loads
// it, in that order, since the loading depends on the earlier steps. Tests then act through
// destroy() and stepTo(), which both run the world for a moment, and read the outcome from the
// wave system, the camera and the objects shown.
class WaveProgress : public ::testing::Test {
protected:
    // With `runTime`, the player has closed the objective panel and 0.2 s have passed.
    explicit WaveProgress(const std::function<std::string(const char*, float)>& unit = plainUnit, bool runTime = true) {
        const auto& dir = LevelContent::dir();
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the scene is loaded.
        std::ofstream(dir / "scenes/WavesFixture.json") << wavesScene(unit);
        std::ofstream(dir / "prototypes/WaveFighter.json") << WaveFighter;
        auto scenes = env.world.scenes().buildList();
        scenes.push_back("WavesFixture");
        env.world.scenes().setBuildList(scenes);
        env.world.store().setInt("lvlunlock1", 1);
        env.start("WavesFixture", 0, {0, 1, 1, 0, 0});
        // A fatal assertion cannot be used in a constructor, so a failed load is only recorded
        // here and the constructor carries on.
        EXPECT_EQ(env.loadError, "");
        env.run(0.05);
        if (runTime) letTimeRun();
    }
    void letTimeRun() {
        env.manager().timeon();
        env.run(0.2);
    }

    // Valid only once the scene is loaded and its wave system has registered itself; the pointer
    // is not checked.
    EnemyWaveSystem& waves() const { return *EnemyWaveSystem::instance; }
    bool shown(const char* unit) const { return env.shown(Layout + unit); }
    engine::BoxCollider* cameraArea() const {
        return env.world.find("/Rig")->getComponent<CameraFollow>()->CurrentAreaCollider.get();
    }
    engine::BoxCollider* area(const char* name) const {
        return env.at(Layout + name).getComponent<engine::BoxCollider>();
    }
    // Announces the units' destruction as enemies do, each once.
    void destroy(const std::vector<const char*>& units) {
        // A name given twice is announced twice, which the case of the repeated unit relies on.
        for (const char* unit : units) EnemyActions::OnUnitDestroy.raise(&env.at(Layout + unit));
        env.run(0.05);
    }
    // Places the fighter at x and lets a few physics steps find what it touches there.
    void stepTo(float x) {
        env.manager().instantiatedPlayer->transform().setPosition({x, 0.05f, 0.0f});
        env.run(0.1);
    }

    LevelTestWorld env;
    // Declared after env because it refers to env's world: it is built after that world and
    // destroyed before it. It also exists before the constructor body loads the scene and its
    // colliders.
    engine::PhysicsWorld physics{env.world};
};

TEST_F(WaveProgress, StartsWithTheFirstWaveOutAndItsAreaOnTheCamera) {
    // Both waves count from the start, 3 + 2, and the progress bar's maximum is the same total.
    EXPECT_EQ(waves().totalEnemies, 5);
    EXPECT_EQ(env.at("/Ui/Hud/Bar").getComponent<engine::Slider>()->maxValue(), 5.0f);
    for (const char* unit : {"A", "B", "C"}) EXPECT_TRUE(shown(unit)) << unit;
    for (const char* unit : {"D", "E"}) EXPECT_FALSE(shown(unit)) << unit;
    EXPECT_EQ(cameraArea(), area("Area1"));
    EXPECT_FALSE(area("Area1")->isTrigger);
    EXPECT_FALSE(shown("Area2"));
}

// boundaryOpen stands for three things that must change together: Area1 becomes a trigger, Area2
// appears, and the camera takes Area2 as its area.
struct CountCase {
    const char* name;
    std::vector<const char*> destroyed;
    int currentWave;
    bool boundaryOpen;
};

void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }

class DestroyedUnits : public WaveProgress, public ::testing::WithParamInterface<CountCase> {};

TEST_P(DestroyedUnits, OnlyTheCurrentWavesUnitsCountTowardsItsEnd) {
    const CountCase& c = GetParam();
    destroy(c.destroyed);
    EXPECT_EQ(waves().currentWave, c.currentWave);
    EXPECT_EQ(area("Area1")->isTrigger, c.boundaryOpen);
    EXPECT_EQ(shown("Area2"), c.boundaryOpen);
    EXPECT_EQ(cameraArea(), c.boundaryOpen ? area("Area2") : area("Area1"));
    // Whatever was counted, the next wave waits behind the boundary.
    EXPECT_FALSE(shown("D"));
    // Even with the first wave cleared the second is still to be fought, so obj0 may not be set
    // yet.
    EXPECT_FALSE(waves().obj0);
}

// Only different units of the current wave count. Five announcements that include D, E and Loose
// leave C standing, and A announced twice still counts once, so both stay on wave 0. The order
// does not matter: B, A, C ends the wave.
INSTANTIATE_TEST_SUITE_P(
    Announcements, DestroyedUnits,
    ::testing::Values(CountCase{"TwoOfThree", {"A", "C"}, 0, false},
                      CountCase{"TheNextWavesUnitsAndOneInNoWave", {"D", "E", "Loose", "A", "B"}, 0, false},
                      CountCase{"OneUnitTwice", {"A", "A", "B"}, 0, false},
                      CountCase{"AllThree", {"B", "A", "C"}, 1, true}),
    CaseName{});

TEST_F(WaveProgress, TheNextWaveComesOutOnlyWhenTheFighterPassesTheClearedBoundary) {
    stepTo(0.0f);  // into the closed boundary: nothing happens
    EXPECT_FALSE(shown("D"));
    // Moves the fighter off the boundary before the wave is cleared, so that no contact is left
    // over when the boundary opens.
    stepTo(4.0f);
    destroy({"A", "B", "C"});
    EXPECT_FALSE(shown("D"));
    // The boundary reaches 0.2 either side of 0 and the fighter's radius is 0.3, so they touch
    // only within 0.5 of it. At -1 the fighter stands clear on the far side; the step to 0 puts it
    // inside.
    stepTo(-1.0f);
    stepTo(0.0f);
    EXPECT_TRUE(shown("D"));
    EXPECT_TRUE(shown("E"));
    EXPECT_FALSE(env.world.find(Layout + "Area1")) << "the boundary goes once it has released its wave";
}

TEST_F(WaveProgress, TheCameraStopsAtTheWavesAreaAndMovesOnWithTheNextWave) {
    auto& rig = env.at("/Rig");
    EXPECT_NEAR(rig.transform().position().x, 8.0f, 0.01f) << "placed on the fighter, which came after its start";
    stepTo(-8.0f);  // beyond the boundary (as a body pushed through it would be)
    env.run(3.0);
    EXPECT_NEAR(rig.transform().position().x, 0.0f, 0.01f) << "held at the first wave's boundary";
    destroy({"A", "B", "C"});
    // The fighter has not moved from -8. What changed is the camera's limit, now at Area2's -12,
    // so the camera can travel on from 0 towards the fighter.
    env.run(3.0);
    EXPECT_LT(rig.transform().position().x, -7.0f) << "free up to the second wave's boundary";
}

// The first four flags are written straight into the wave system. won says whether the Complete
// panel is expected; the Fail panel is expected only when timeRanOut is set.
struct ObjectiveCase {
    const char* name;
    bool girlMission, girlFree, timeLimit, timeRanOut;
    bool won;
};

void PrintTo(const ObjectiveCase& c, std::ostream* out) { *out << c.name; }

class LastWave : public WaveProgress, public ::testing::WithParamInterface<ObjectiveCase> {};

TEST_P(LastWave, ClearingItMeetsTheObjectiveUnderEachKindOfLevel) {
    const ObjectiveCase& c = GetParam();
    waves().Girlmission = c.girlMission;
    waves().Girlisfree = c.girlFree;
    waves().istimelimitlevel = c.timeLimit;
    waves().timefinish = c.timeRanOut;
    env.run(0.05);
    // Read before any unit is destroyed, so it tells a level already lost to the clock from one
    // that ends with the last wave.
    const bool lostFirst = env.manager().isgamecompleted;
    destroy({"A", "B", "C"});
    stepTo(0.0f);
    destroy({"D", "E"});
    // The index has moved past the second and last wave, so it now equals the number of waves.
    // Together with obj0 this holds in every case, even where the level is not won.
    EXPECT_EQ(waves().currentWave, 2);
    EXPECT_TRUE(waves().obj0);
    env.run(8.0);
    EXPECT_EQ(env.shown("/Ui/Complete"), c.won);
    EXPECT_EQ(env.shown("/Ui/Fail"), c.timeRanOut);
    EXPECT_EQ(lostFirst, c.timeRanOut);
}

// A girl still held gives neither panel: the waves are cleared but the level is not complete. When
// the time has run out, clearing both waves afterwards must not turn the loss into a win.
INSTANTIATE_TEST_SUITE_P(
    Objectives, LastWave,
    ::testing::Values(ObjectiveCase{"Plain", false, false, false, false, true},
                      ObjectiveCase{"GirlStillHeld", true, false, false, false, false},
                      ObjectiveCase{"GirlFreed", true, true, false, false, true},
                      ObjectiveCase{"TimeLimitInTime", false, false, true, false, true},
                      ObjectiveCase{"TimeLimitRunOut", false, false, true, true, false}),
    CaseName{});

// Real enemies, told to stand still, so that only the wave's dealing can change their tactics.
std::string standingEnemy(const char* name, float x) {
    // Unlike the plain units these need their x, because real enemies stand in the scene.
    // STANDSTILL is the starting tactic, so any other value seen later was dealt by the wave.
    return std::string(R"({"prototype": "Enemy0", "name": ")") + name + R"(", "position": [)" + std::to_string(x) +
           R"(, 0, 0], "components": [{"type": "EnemyAI", "enemyTactic": "STANDSTILL"}]})";
}

class WaveTactics : public WaveProgress {
protected:
    // Passing false leaves the objective panel open, so a test can look at the first wave before
    // time runs.
    WaveTactics() : WaveProgress(standingEnemy, false) {}
    std::vector<ENEMYTACTIC> tactics(const std::vector<const char*>& units) const {
        std::vector<ENEMYTACTIC> result;
        for (const char* unit : units) result.push_back(env.at(Layout + unit).getComponent<EnemyAI>()->enemyTactic);
        return result;
    }
};

TEST_F(WaveTactics, AReleasedWaveIsDealtItsTacticsOnceTimeRunsWithTheLayoutsLimitOfAttackers) {
    using enum ENEMYTACTIC;
    env.run(1.0);
    EXPECT_EQ(tactics({"A", "B", "C"}), (std::vector<ENEMYTACTIC>{STANDSTILL, STANDSTILL, STANDSTILL}))
        << "nothing is dealt while the level waits on its objective panel";
    letTimeRun();
    // Set after the first wave has been dealt, so it can only affect the second. The check below
    // shows that EnemyManager takes its limit from the current layout.
    waves().MaxAttackers = 1;
    EXPECT_EQ(EnemyManager::MaxEnemyAttacking(), 1);
    // The first wave was dealt 0.1 s after time ran, with the default limit of 3.
    EXPECT_EQ(tactics({"A", "B", "C"}), (std::vector<ENEMYTACTIC>{ENGAGE, ENGAGE, ENGAGE}));
    // The first wave beaten: each announced, then gone from play as a beaten enemy is.
    for (auto* unit : {"A", "B", "C"}) {
        // Both steps are needed: the announcement counts towards the end of the wave, and
        // switching the unit off takes it out of play before the next wave is dealt.
        EnemyActions::OnUnitDestroy.raise(&env.at(Layout + unit));
        env.at(Layout + unit).setActive(false);
    }
    // stepTo() runs only 0.1 s, part of which passes before the contact releases the wave, so D
    // and E are out but not yet dealt.
    stepTo(0.0f);
    ASSERT_TRUE(shown("D"));
    EXPECT_EQ(tactics({"D", "E"}), (std::vector<ENEMYTACTIC>{STANDSTILL, STANDSTILL})) << "dealt 0.1 s later";
    env.run(0.1);
    // With a limit of one attacker D engages and E has to keep its distance, whereas the default
    // limit of 3 let the whole first wave engage.
    EXPECT_EQ(tactics({"D", "E"}), (std::vector<ENEMYTACTIC>{ENGAGE, KEEPMEDIUMDISTANCE}));
}

}  // namespace
}  // namespace game::testing

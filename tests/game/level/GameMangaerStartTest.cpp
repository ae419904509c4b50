// The level manager's start-up: the saved mode picks the mode object, the layout controllers activate the
// chosen layout, and the chosen fighter is placed at its start point under the objective panel. Selections
// that have no entry are reported and skipped.

#include "LevelTestWorld.h"

#include "engine/core/Random.h"
#include "game/unit/HealthSystem.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <set>

namespace game::testing {
namespace {

// The checks search this whole list, so a second layout left active shows up as a difference just
// as a missing one does.
const std::vector<std::string> AllLayouts = {
    "/Modes/Adventure/Belt1/L1", "/Modes/Adventure/Belt1/L2", "/Modes/Adventure/Belt2/L1",
    "/Modes/Adventure/Belt2/L2", "/Modes/Destruction/L1",     "/Modes/Destruction/L2",
    "/Modes/Monster/L1",         "/Modes/Monster/L2"};
// One of its mode's environments comes with every destruction and monster layout.
const std::vector<std::string> AllEnvironments = {"/Modes/Destruction/EnvA", "/Modes/Destruction/EnvB",
                                                  "/Modes/Monster/EnvA", "/Modes/Monster/EnvB"};
const std::vector<std::string> AllModes = {"/Modes/Adventure", "/Modes/Versus", "/Modes/Destruction",
                                           "/Modes/Monster"};

// Keeps the order of paths, so the result compares directly with an expected list written in that
// order.
std::vector<std::string> activeOf(const LevelTestWorld& env, const std::vector<std::string>& paths) {
    std::vector<std::string> active;
    for (const auto& path : paths)
        if (env.shown(path)) active.push_back(path);
    return active;
}

// An empty layout stands for a start that activates none; the test then returns early and does not
// look at fighter and objective.
struct StartCase {
    const char* name;
    std::optional<int> mode;  // nothing: a first run without the key
    Selection selection;
    std::vector<std::string> modes;  // the mode objects active afterwards
    std::string belt;                // the belt object active afterwards, if any
    std::string layout;              // the layout active afterwards, if any
    std::string fighter;             // the prototype copied, if any
    // Comes from the chosen fighter's prototype, so it is expected even where no fighter is
    // placed: 30 for index 0, 45 for index 1.
    float maxhealth;
    bool barShown;
    std::string percent;
    bool fallingBoxes;
    bool pauseShown;
    std::string objective;           // the objective text shown, when a layout was activated
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class StartUp : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartUp, ActivatesTheModeAndPlacesTheFighter) {
    const StartCase& c = GetParam();
    LevelTestWorld env;
    env.start("LevelFixture", c.mode, c.selection);
    ASSERT_EQ(env.loadError, "");
    GameMangaer& manager = env.manager();

    EXPECT_EQ(activeOf(env, AllModes), c.modes);
    EXPECT_EQ(activeOf(env, {"/Modes/Adventure/Belt1", "/Modes/Adventure/Belt2"}),
              c.belt.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.belt});
    EXPECT_EQ(activeOf(env, AllLayouts),
              c.layout.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.layout});
    // Adventure layouts bring no environment. For the other two modes just the count is checked,
    // since the one activated is a random pick.
    const bool withEnvironment = !c.layout.empty() && !c.layout.starts_with("/Modes/Adventure");
    EXPECT_EQ(activeOf(env, AllEnvironments).size(), withEnvironment ? 1u : 0u);
    EXPECT_EQ(manager.maxhealth, c.maxhealth);
    EXPECT_EQ(env.shown("/Ui/Hud/Bar"), c.barShown);
    EXPECT_EQ(env.shown("/Ui/Hud/Percent"), c.barShown) << "the percentage goes with its bar";
    // The text is compared even while hidden: 0% goes with a shown bar, -- with a hidden one.
    EXPECT_EQ(env.at("/Ui/Hud/Percent").getComponent<engine::Text>()->text, c.percent);
    EXPECT_EQ(manager.usefallitem, c.fallingBoxes);
    EXPECT_EQ(env.shown("/Ui/Hud/Pause"), c.pauseShown);
    EXPECT_FALSE(GameMangaer::isboxfalling);
    // Checked in each case and not just in versus, so the draw must not depend on the mode.
    EXPECT_GE(manager.fixedpriceformultiplayer, 50);
    EXPECT_LE(manager.fixedpriceformultiplayer, 99);

    // Without a layout no wave system wakes to freeze the game, so time must run and no objective
    // panel may open.
    if (c.layout.empty()) {
        EXPECT_FALSE(manager.instantiatedPlayer);
        EXPECT_FALSE(env.shown("/Ui/Objective"));
        EXPECT_EQ(env.world.time().timeScale(), 1.0f);
        return;
    }
    // The layout's wave system froze the game; the objective panel is the way out.
    EXPECT_EQ(env.world.time().timeScale(), 0.0f);
    EXPECT_TRUE(env.shown("/Ui/Objective"));
    EXPECT_EQ(env.at("/Ui/Objective/Text").getComponent<engine::Text>()->text, c.objective);
    ASSERT_TRUE(manager.instantiatedPlayer);
    const engine::SceneObject& fighter = *manager.instantiatedPlayer;
    // The start point belongs to the activated layout, for the first case
    // /Modes/Adventure/Belt2/L1/Start.
    const engine::Transform& start = env.at(c.layout + "/Start").transform();
    EXPECT_EQ(fighter.name(), c.fighter);
    EXPECT_TRUE(fighter.isLive());
    EXPECT_NEAR(glm::distance(fighter.transform().position(), start.position()), 0.0f, 1e-4f);
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(fighter.transform().rotation(), start.rotation())), 1.0f, 1e-5f);
}

// A selection lists the fighter index, the belt, and the adventure, destruction and monster
// levels; the mode decides which of them count. With {0, 1, 1, 2, 1}, mode 2 takes the fourth
// number and activates /Modes/Destruction/L2, whatever the belt and the other levels say.
INSTANTIATE_TEST_SUITE_P(
    Modes, StartUp,
    ::testing::Values(
        StartCase{"FirstRunIsAdventure", std::nullopt, {0, 2, 1, 0, 0}, {"/Modes/Adventure"}, "/Modes/Adventure/Belt2",
                  "/Modes/Adventure/Belt2/L1", "TestFighterA", 30.0f, true, "0%", true, true, "Belt 2 level 1"},
        StartCase{"AdventureWithoutObjectiveText", 0, {1, 1, 2, 0, 0}, {"/Modes/Adventure"}, "/Modes/Adventure/Belt1",
                  "/Modes/Adventure/Belt1/L2", "TestFighterB", 45.0f, true, "0%", true, true, ""},
        StartCase{"Versus", 1, {1, 1, 1, 1, 1}, {"/Modes/Versus"}, "", "", "", 45.0f, false, "--", false, false, ""},
        StartCase{"Destruction", 2, {0, 1, 1, 2, 1}, {"/Modes/Destruction"}, "", "/Modes/Destruction/L2",
                  "TestFighterA", 30.0f, true, "0%", true, true, "Smash 2"},
        StartCase{"MonsterKeepsTheBarHidden", 3, {1, 0, 0, 0, 1}, {"/Modes/Monster"}, "", "/Modes/Monster/L1",
                  "TestFighterB", 45.0f, false, "--", true, true, "Monsters 1"},
        StartCase{"AnUnknownModeStartsNothing", 7, {0, 1, 1, 1, 1}, {}, "", "", "", 30.0f, false, "--", false, true,
                  ""}),
    CaseName{});

TEST(StartUp, AnUnknownModeIsReportedWithItsValue) {
    LevelTestWorld env;
    env.start("LevelFixture", 7, {0, 1, 1, 1, 1});
    EXPECT_TRUE(env.log.hasProblemContaining("\"ModetoPlay\" is 7")) << env.log.dump();
}

TEST(StartUp, MaxHealthIsThePrototypesValueNotTheLiveFightersRaisedOne) {
    LevelTestWorld env;
    env.start("LevelFixture", 0, {1, 2, 2, 0, 0});  // index 7: units start 35 % stronger
    env.world.frame(LevelTestWorld::Frame);        // the fighter's own start-up raises its MaxHp
    const auto* live = env.manager().instantiatedPlayer->getComponent<HealthSystem>();
    ASSERT_NE(live, nullptr);
    EXPECT_GT(live->MaxHp, 45.0f);
    // A rise of 35 % takes the live fighter from 45 to 60.75, while the manager must keep the 45
    // of the prototype.
    EXPECT_EQ(env.manager().maxhealth, 45.0f);
}

TEST(StartUp, TheProgressIconShowsTheChosenFightersIcon) {
    LevelTestWorld env;
    // Mode 1 keeps the bar hidden, yet its icon must still be set, here for fighter index 1.
    env.start("LevelFixture", 1, {1, 0, 0, 0, 0});
    const auto* icon = env.at("/Ui/Hud/Bar/Icon").getComponent<engine::UiImage>();
    EXPECT_EQ(icon->sprite, "IconB");
    EXPECT_EQ(icon->color, glm::vec4(0, 1, 0, 1));
}

TEST(StartUp, ThePrizeOfAVersusWinIsDrawnFrom50To99) {
    std::set<int> drawn;
    LevelTestWorld env;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        // The prize is drawn during start-up, so the seed has to be set before it.
        env.world.random().reseed(seed);
        env.start("LevelFixture", 1, {});
        drawn.insert(env.manager().fixedpriceformultiplayer);
    }
    // The set is sorted, so its first and last entries are the smallest and largest draw: both
    // ends must come up and nothing beyond them.
    EXPECT_EQ(*drawn.begin(), 50);
    EXPECT_EQ(*drawn.rbegin(), 99);
}

TEST(StartUp, EveryEnvironmentOfTheModeCanBePicked) {
    LevelTestWorld env;
    std::set<std::string> picked;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        env.world.random().reseed(seed);
        env.start("LevelFixture", 2, {0, 0, 0, 1, 0});
        for (const auto& path : activeOf(env, AllEnvironments)) picked.insert(path);
    }
    // Equality checks two things: both environments come up within the 40 starts, and no monster
    // environment, which the searched list also holds, is ever activated.
    EXPECT_EQ(picked, (std::set<std::string>{"/Modes/Destruction/EnvA", "/Modes/Destruction/EnvB"}));
}

struct MissingEntryCase {
    const char* name;
    int mode;
    Selection selection;
    std::string problem;     // a part of the logged error
    // Fighter and panel are expected separately, because a missing entry skips its own step and
    // not necessarily the later ones.
    bool fighterPlaced;
    bool objectiveShown;
};

void PrintTo(const MissingEntryCase& c, std::ostream* out) { *out << c.name; }

class MissingEntry : public ::testing::TestWithParam<MissingEntryCase> {};

TEST_P(MissingEntry, IsReportedAndThatStepSkipped) {
    const MissingEntryCase& c = GetParam();
    LevelTestWorld env;
    env.start("LevelFixture", c.mode, c.selection);
    ASSERT_EQ(env.loadError, "");
    EXPECT_TRUE(env.log.hasProblemContaining(c.problem)) << env.log.dump();
    EXPECT_EQ(static_cast<bool>(env.manager().instantiatedPlayer), c.fighterPlaced);
    EXPECT_EQ(env.shown("/Ui/Objective"), c.objectiveShown);
}

// Level numbers count from 1 and Levels from 0, so level 3 asks for element 2 and an unchosen
// level 0 for element -1; the fighter index is used as it is. Without a layout neither fighter nor
// panel appears, while a fighter without a HealthSystem is still placed.
INSTANTIATE_TEST_SUITE_P(
    Selections, MissingEntry,
    ::testing::Values(
        MissingEntryCase{"ALevelTheBeltDoesNotHave", 0, {0, 1, 3, 0, 0},
                         "Levels has no element 2 for level number 3", false, false},
        MissingEntryCase{"NoDestructionLevelChosen", 2, {0, 0, 0, 0, 0},
                         "Levels has no element -1 for destruction level number 0", false, false},
        // The wave system froze the game, so the panel that unfreezes it still comes up.
        MissingEntryCase{"AFighterIndexWithoutPrototype", 0, {5, 1, 1, 0, 0},
                         "Characters has no element 5 for fighter index 5", false, true},
        MissingEntryCase{"AFighterWithoutHitPoints", 3, {2, 0, 0, 0, 2},
                         "No HealthSystem component found on NoHealthFighter", true, true}),
    CaseName{});

// The empty selection leaves the belt number at 0. The mode object, the progress bar and the
// falling-box flag do not depend on a belt and must still be set.
TEST(StartUp, NoBeltChosenStillStartsTheAdventureMode) {
    LevelTestWorld env;
    env.start("LevelFixture", 0, {});
    EXPECT_TRUE(env.shown("/Modes/Adventure"));
    EXPECT_TRUE(env.shown("/Ui/Hud/Bar"));
    EXPECT_TRUE(env.manager().usefallitem);
    // A developer opening the level alone meets a normal state, said plainly, not an error.
    EXPECT_FALSE(env.log.hasProblemContaining("belt")) << env.log.dump();
    const auto& infos = env.log.infos;
    EXPECT_TRUE(std::any_of(infos.begin(), infos.end(), [](const std::string& line) {
        return line.find("no belt was chosen (belt number 0)") != std::string::npos;
    }));
}

}  // namespace
}  // namespace game::testing

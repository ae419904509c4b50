// The belt and level lists: the first time a list is shown it opens as many buttons as its unlock key says
// (1 when the key is missing) and locks the rest; the level lists write the count back. A level press stores
// the level's number and loads the level scene behind the menu's loading screen.

#include "MenuTestWorld.h"

#include <ostream>
#include <utility>

namespace game::testing {
namespace {

// Shows the list panels against a prepared progress store, then plays level launches through to
// the game scene. A case fills the store, opens the menu, sets the static belt number and
// activates the panel, in that order, because the list works out its key and its locks when it is
// first shown. The launch cases go on to press a level button and run frames until the scene
// changes.
struct LockCase {
    const char* name;
    std::vector<std::pair<std::string, int>> stored;
    int belt;             // Beltselection::beltNum when the list is shown
    std::string panel;    // below /Canvas
    std::string prefix;   // the buttons' names without their number
    int buttons;
    int open;
    std::string writtenKey;  // the key the list writes back, or "" for the belt list
    int writtenValue;
};
void PrintTo(const LockCase& c, std::ostream* out) { *out << c.name; }

class Locks : public ::testing::TestWithParam<LockCase> {};

TEST_P(Locks, FollowTheUnlockKey) {
    const LockCase& c = GetParam();
    MenuTestWorld env;
    for (const auto& [key, value] : c.stored) env.world.store().setInt(key, value);
    env.openMenu();
    selections::Beltselection::beltNum = c.belt;
    env.at("/Canvas/" + c.panel).setActive(true);

    for (int i = 0; i < c.buttons; ++i) {
        const std::string button = "/Canvas/" + c.panel + "/Cards/" + c.prefix + std::to_string(i + 1);
        SCOPED_TRACE(button);
        // Button names count from 1 but i from 0, so with three open the indices 0 to 2 stand for
        // Level1 to Level3. The button's flag, its lock object and the interface's own check must
        // all agree.
        const bool open = i < c.open;
        EXPECT_EQ(env.component<engine::Button>(button).interactable, open);
        EXPECT_EQ(env.at(button + "/Lock").activeSelf(), !open);
        EXPECT_EQ(env.ui.isPressable(env.at(button)), open);
    }
    // For the belt list the key may exist afterwards just when the case stored it, so a fresh save
    // stays without one. For the others the fallback of -1 tells a key that was never written from
    // a real count.
    if (c.writtenKey.empty())  // the belt list reads its key and writes nothing
        EXPECT_EQ(env.world.store().hasKey("beltunlock"), !c.stored.empty());
    else
        EXPECT_EQ(env.world.store().getInt(c.writtenKey, -1), c.writtenValue);
    EXPECT_EQ(env.log.count(engine::log::Level::Error), 0u) << env.log.dump();
}

// Nine unlocked levels open all five buttons and are written back as 9, not cut to 5. With belt 0
// the list reads lvlunlock0, which is missing, so one level opens although lvlunlock1 holds 4.
INSTANTIATE_TEST_SUITE_P(
    Keys, Locks,
    ::testing::Values(
        LockCase{"BeltsOnAFreshSave", {}, 0, "Belts", "Belt", 4, 1, "", 0},
        LockCase{"TwoBelts", {{"beltunlock", 2}}, 0, "Belts", "Belt", 4, 2, "", 0},
        LockCase{"BeltOneOnAFreshSave", {}, 1, "LevelsBelt1", "Level", 5, 1, "lvlunlock1", 1},
        LockCase{"ThreeLevelsOfBeltOne", {{"lvlunlock1", 3}}, 1, "LevelsBelt1", "Level", 5, 3, "lvlunlock1", 3},
        LockCase{"MoreUnlockedThanButtons", {{"lvlunlock1", 9}}, 1, "LevelsBelt1", "Level", 5, 5, "lvlunlock1", 9},
        LockCase{"BeltTwoReadsItsOwnKey", {{"lvlunlock1", 4}, {"lvlunlock2", 2}}, 2, "LevelsBelt2", "Level", 5, 2,
                 "lvlunlock2", 2},
        LockCase{"NoBeltChosenReadsBeltZero", {{"lvlunlock1", 4}}, 0, "LevelsBelt1", "Level", 5, 1, "lvlunlock0", 1},
        LockCase{"DestructionOnAFreshSave", {}, 0, "DestructionLevels", "Level", 3, 1, "Deslvlunlock", 1},
        LockCase{"TwoDestructionLevels", {{"Deslvlunlock", 2}, {"Monlvlunlock", 3}}, 0, "DestructionLevels",
                 "Level", 3, 2, "Deslvlunlock", 2},
        LockCase{"MonsterOnAFreshSave", {{"Deslvlunlock", 3}}, 0, "MonsterLevels", "Level", 3, 1, "Monlvlunlock", 1},
        LockCase{"AllMonsterLevels", {{"Monlvlunlock", 3}}, 0, "MonsterLevels", "Level", 3, 3, "Monlvlunlock", 3}),
    CaseName{});

TEST(Locks, AreDrawnOnceAMenuVisitSoALaterUnlockShowsOnlyAtTheNextVisit) {
    MenuTestWorld env;
    env.openMenu();
    selections::Beltselection::beltNum = 1;
    env.at("/Canvas/LevelsBelt1").setActive(true);
    env.at("/Canvas/LevelsBelt1").setActive(false);
    // The count rises while the panel is hidden. Showing the same panel again does not read it
    // anew, so Level2 stays locked.
    env.world.store().setInt("lvlunlock1", 2);
    env.at("/Canvas/LevelsBelt1").setActive(true);
    EXPECT_FALSE(env.component<engine::Button>("/Canvas/LevelsBelt1/Cards/Level2").interactable);

    // Loading the menu again gives a new list, which reads 2. The belt number is static and
    // outlives the scene, so it need not be set again.
    env.openMenu();
    env.at("/Canvas/LevelsBelt1").setActive(true);
    EXPECT_TRUE(env.component<engine::Button>("/Canvas/LevelsBelt1/Cards/Level2").interactable);
}

struct LaunchCase {
    const char* name;
    std::string panel;
    int level;
    // Points at a static member, so the table can hold the address before any menu exists.
    int* field;
};
void PrintTo(const LaunchCase& c, std::ostream* out) { *out << c.name; }

class Launch : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(Launch, StoresTheLevelAndLoadsTheStreetBehindTheLoadingScreen) {
    const LaunchCase& c = GetParam();
    MenuTestWorld env;
    // Three unlocked levels per list make each case's button pressable, up to level 3 of the
    // adventure list. That list also needs the belt number 1 set below, or it would read another
    // key.
    for (const char* key : {"lvlunlock1", "Deslvlunlock", "Monlvlunlock"}) env.world.store().setInt(key, 3);
    // A mark that the press must leave alone: the check below expects to find 2 again, whichever
    // list was used.
    env.world.store().setInt("ModetoPlay", 2);
    env.openMenu();
    selections::Beltselection::beltNum = 1;
    env.at("/Canvas/FighterShop").setActive(false);
    env.at("/Canvas/" + c.panel).setActive(true);
    env.world.frame(MenuTestWorld::Frame);
    // Time is stopped here so that finding a scale of 1 after the press proves that the press
    // restored it.
    env.world.time().setTimeScale(0.0f);

    env.press("/Canvas/" + c.panel + "/Cards/Level" + std::to_string(c.level));
    EXPECT_EQ(*c.field, c.level);
    EXPECT_EQ(env.requestedScene(), "01_Game");
    EXPECT_EQ(env.world.time().timeScale(), 1.0f);
    EXPECT_TRUE(env.shown("/Canvas/LoadingScreen"));
    EXPECT_EQ(env.world.store().getInt("ModetoPlay", -1), 2) << "the list stores no mode";
    std::string last = env.textOf("/Canvas/LoadingScreen/Percent");
    // The text is read before the frame runs, because the frame that activates the game scene
    // takes the loading screen away and the lookup would then throw. So last ends up with the
    // final text on display. The limit of 300 frames ends the loop if the load does not finish.
    for (int frames = 0; frames < 300 && env.world.scenes().activeScene() == "MainMenu"; ++frames) {
        last = env.textOf("/Canvas/LoadingScreen/Percent");
        env.world.frame(MenuTestWorld::Frame);
    }
    EXPECT_EQ(env.world.scenes().activeScene(), "01_Game");
    EXPECT_EQ(last, "100%");
}

INSTANTIATE_TEST_SUITE_P(
    Lists, Launch,
    ::testing::Values(LaunchCase{"Adventure", "LevelsBelt1", 3, &selections::levelselection::levelNumber},
                      LaunchCase{"Destruction", "DestructionLevels", 2, &selections::DestructionMode::DeslevelNumber},
                      LaunchCase{"Monster", "MonsterLevels", 1, &selections::MonsterMode::DeslevelNumber}),
    CaseName{});

}  // namespace
}  // namespace game::testing

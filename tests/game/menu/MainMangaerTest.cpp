// The menu hub's operations as its buttons call them: the sounds, the panels they show, the two virtual cameras
// and the blend between them, the modes stored under "ModetoPlay", and resettimer.

#include "MenuTestWorld.h"

#include "engine/core/Transform.h"
#include "engine/render/NullRenderer.h"
#include "game/menu/MainMangaer.h"

namespace game::testing {
namespace {

// Calls the menu hub's operations, by name or directly, and observes what follows in the world:
// clips in the audio history, visible panels, stored modes and the camera's position. The
// parameterised tests give every case a freshly opened menu, so no operation builds on what
// another left behind. Effects that need time, such as the ad panel's closing and the camera
// blend, are checked after running a set number of frames.
struct SoundCase {
    const char* name;
    const char* operation;
    std::vector<std::string> clips;
};
void PrintTo(const SoundCase& c, std::ostream* out) { *out << c.name; }

class HubSounds : public ::testing::TestWithParam<SoundCase> {};

TEST_P(HubSounds, PlayTheirEffect) {
    MenuTestWorld env;
    env.openMenu();
    // Opening the menu may already have played clips. This call drops them, so that the comparison
    // below sees the operation's own.
    env.newClips();
    // A false result ends the test here; otherwise AdventureIsSilent, which expects no clips,
    // would also pass when nothing had been called.
    ASSERT_TRUE(env.component<MainMangaer>("/MainMangaer").callOperation(GetParam().operation));
    EXPECT_EQ(env.newClips(), GetParam().clips);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, HubSounds,
    ::testing::Values(SoundCase{"Click", "btnsound", {"btnclick"}}, SoundCase{"Back", "backbtn", {"backclick"}},
                      SoundCase{"Carousel", "prev_next", {"prevornext"}}, SoundCase{"Purchase", "itempur", {"itempur"}},
                      SoundCase{"Select", "selectsound", {"select"}}, SoundCase{"Modes", "modeselection", {"btnclick"}},
                      SoundCase{"LevelsLikeModes", "levelslectionactive", {"btnclick"}},
                      SoundCase{"Fighters", "charcterselectionactive", {"btnclick"}},
                      SoundCase{"AdventureIsSilent", "Adventure", {}},
                      SoundCase{"Destruction", "Destruction", {"btnclick"}},
                      SoundCase{"Monster", "Monster", {"btnclick"}}),
    CaseName{});

struct ModeCase {
    const char* name;
    const char* operation;
    int mode;
};
void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

class HubModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(HubModes, StoreTheModeAndShowTheAdsLoadingPanelBeforeTheInterstitial) {
    MenuTestWorld env;
    env.openMenu();
    ASSERT_TRUE(env.component<MainMangaer>("/MainMangaer").callOperation(GetParam().operation));
    EXPECT_EQ(env.world.store().getInt("ModetoPlay", -1), GetParam().mode);
    EXPECT_TRUE(env.shown("/AdsManager/AdCanvas/AdLoadPanel"));
    // 0.6 seconds are 36 frames of 1/60, by which time the panel must be gone again.
    env.run(0.6);
    EXPECT_FALSE(env.shown("/AdsManager/AdCanvas/AdLoadPanel"));
}

INSTANTIATE_TEST_SUITE_P(Operations, HubModes,
                         ::testing::Values(ModeCase{"Adventure", "Adventure", 0},
                                           ModeCase{"Destruction", "Destruction", 2},
                                           ModeCase{"Monster", "Monster", 3}),
                         CaseName{});

TEST(Hub, ModeselectionAndLevelslectionactiveBothShowTheModes) {
    for (const char* operation : {"modeselection", "levelslectionactive"}) {
        // Each operation gets a new world, since a Modes panel left open by the first would
        // satisfy the check for the second.
        MenuTestWorld env;
        env.openMenu();
        ASSERT_FALSE(env.shown("/Canvas/Modes"));
        ASSERT_TRUE(env.component<MainMangaer>("/MainMangaer").callOperation(operation)) << operation;
        EXPECT_TRUE(env.shown("/Canvas/Modes")) << operation;
    }
}

TEST(Hub, TheFighterSelectionShowsBothItsPanels) {
    MenuTestWorld env;
    env.openMenu();
    // Select closes the upgrades panel, so that the call below has something to bring back.
    env.press("/Canvas/FighterShop/Select");
    EXPECT_FALSE(env.shown("/Canvas/FighterUpgrades"));
    env.component<MainMangaer>("/MainMangaer").charcterselectionactive();
    EXPECT_TRUE(env.shown("/Canvas/FighterShop"));
    EXPECT_TRUE(env.shown("/Canvas/FighterUpgrades"));
}

TEST(Hub, TheCamerasSwapPrioritiesAndTheMainCameraBlendsToTheLiveOne) {
    MenuTestWorld env;
    engine::NullRenderer renderer;
    env.world.attachSystem(renderer);
    env.openMenu();
    auto& menu = env.component<MainMangaer>("/MainMangaer");
    const glm::vec3 weapons = env.at("/Stage/CM2").transform().position();
    const glm::vec3 fighters = env.at("/Stage/CM1").transform().position();

    // Of the two virtual cameras the one with the higher priority is live. ChangeCamera1 puts CM2
    // at 12 over CM1 at 10, so the view travels to CM2 in spite of the method's number.
    menu.ChangeCamera1();
    EXPECT_EQ(menu.CM1->priority, 10);
    EXPECT_EQ(menu.CM2->priority, 12);
    env.run(0.4);
    const glm::vec3 halfway = env.at("/Stage/Main Camera").transform().position();
    // After 24 frames the camera must be well away from both ends, which rules out a jump. The
    // next 36 make one second in all, and by then the blend has arrived.
    EXPECT_GT(glm::length(halfway - fighters), 0.5f);
    EXPECT_GT(glm::length(halfway - weapons), 0.5f);
    env.run(0.6);
    EXPECT_LT(glm::length(env.at("/Stage/Main Camera").transform().position() - weapons), 1e-3f);

    menu.ChangeCamera2();
    EXPECT_EQ(menu.CM1->priority, 12);
    EXPECT_EQ(menu.CM2->priority, 10);
    env.run(1.0);
    EXPECT_LT(glm::length(env.at("/Stage/Main Camera").transform().position() - fighters), 1e-3f);
    // The renderer is declared after env and so destroyed before it; the world has to let go of it
    // first.
    env.world.detachSystem(renderer);
}

TEST(Hub, ResettimerBringsBackTheMusicAndTheModesAndHidesTheVersusPanels) {
    MenuTestWorld env;
    env.openMenu();
    // The versus panels are opened by hand and Timer gets a value other than 0, so that the checks
    // below fail if resettimer skips its part.
    env.at("/Canvas/Versus").setActive(true);
    env.at("/Stage/VersusStage").setActive(true);
    env.newClips();
    auto& menu = env.component<MainMangaer>("/MainMangaer");
    menu.Timer = 4.0f;
    menu.resettimer();
    EXPECT_FALSE(env.shown("/Canvas/Versus"));
    EXPECT_FALSE(env.shown("/Stage/VersusStage"));
    EXPECT_TRUE(env.shown("/Canvas/Modes"));
    EXPECT_EQ(menu.Timer, 0.0f);
    // A frame runs before the clips are read. The list must hold the music alone, so a click sound
    // from resettimer would fail the test too.
    env.world.frame(MenuTestWorld::Frame);
    EXPECT_EQ(env.newClips(), std::vector<std::string>{"MusicLoop"});
}

}  // namespace
}  // namespace game::testing

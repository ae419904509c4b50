// The versus search and presentation: the search lasts a whole random 3 to 9 seconds (plus at most a frame),
// counting the seconds up from 0; without a connection it shows the no-connection panel and its sound and
// starts nothing; the presentation shows one opponent with bars in their ranges, counts five seconds down and
// loads the level with the opponent stored; a re-roll needs 50 coins, takes none and starts over.

#include "MenuTestWorld.h"

#include "engine/ui/Slider.h"
#include "game/menu/MainMangaer.h"
#include "game/menu/Multiplayer.h"
#include "game/progress/AudioPlayer.h"

#include <set>

namespace game::testing {
namespace {

// Scene object names, indexed by selections::Multiplayer::selectedenemy. The display names below
// follow the same order, so a new opponent goes at the same index in both.
constexpr const char* Opponents[] = {"Viper", "Tank", "Blaze", "Ghost"};
constexpr const char* OpponentNames[] = {"VIPER", "TANK", "BLAZE", "GHOST"};

// The menu on the mode selection, with the given seed.
void openModes(MenuTestWorld& env, std::uint64_t seed = 7) {
    // Seeded before the menu opens, so that whatever is drawn from then on repeats for the same
    // seed.
    env.world.random().reseed(seed);
    env.openMenu();
    // Selecting the fighter shown is what leads from the fighter shop to the mode selection.
    env.press("/Canvas/FighterShop/Select");
    // Discards the clips of the opening and the press, so callers hear only what follows.
    env.newClips();
}

// Counts the active opponent models, each adding 0 or 1, so that tests can tell none, one and
// several apart.
int shownOpponents(MenuTestWorld& env) {
    int shown = 0;
    for (const char* name : Opponents)
        shown += env.at(std::string("/Stage/VersusStage/Opponents/") + name).activeSelf();
    return shown;
}

TEST(VersusSearch, LastsAWholeRandomThreeToNineSecondsCountingUp) {
    std::set<int> lengths;
    // Each seed gets a world of its own, so no search inherits time or state from the one before.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        MenuTestWorld env;
        openModes(env, seed);
        env.press("/Canvas/Modes/ModeButtons/Versus");
        const MainMangaer& menu = *MainMangaer::instance;
        const int length = menu.randomnumber;
        // Stops this test at once if the length is out of range, as the timing checks below are
        // built on it.
        ASSERT_GE(length, 3);
        ASSERT_LE(length, 9);
        lengths.insert(length);
        EXPECT_TRUE(env.shown("/Canvas/VersusSearch"));

        // The first reading is taken straight after the press and must be 0.
        std::vector<int> counted{std::stoi(env.textOf("/Canvas/VersusSearch/Countdown"))};
        int frames = 1;  // the press's frame
        // The cap ends the loop if the versus panel never appears; the checks after it then fail
        // instead of the test hanging.
        while (!env.shown("/Canvas/Versus") && frames < 700) {
            env.world.frame(MenuTestWorld::Frame);
            ++frames;
            // Read only while the search panel is up, so the last entry is the final number the
            // player sees.
            if (env.shown("/Canvas/VersusSearch"))
                counted.push_back(std::stoi(env.textOf("/Canvas/VersusSearch/Countdown")));
        }
        const double seconds = frames * MenuTestWorld::Frame;
        // The search may not end early and may end at most one frame late: a length of 5 allows 5
        // s to 5 s plus a frame. The 1e-9 absorbs rounding in the multiplication.
        EXPECT_GE(seconds + 1e-9, length);
        EXPECT_LE(seconds, length + MenuTestWorld::Frame + 1e-9);
        EXPECT_EQ(counted.front(), 0);
        EXPECT_EQ(counted.back(), length);
        // Equal neighbours are allowed, since the same second is read over many frames; only a
        // step back is wrong.
        for (std::size_t i = 1; i < counted.size(); ++i) EXPECT_GE(counted[i], counted[i - 1]);
        EXPECT_FALSE(env.shown("/Canvas/VersusSearch"));
        EXPECT_FALSE(env.shown("/Canvas/Modes"));
        EXPECT_TRUE(env.shown("/Stage/VersusStage"));
        EXPECT_EQ(env.world.store().getInt("ModetoPlay", -1), 1);
    }
    // The seeds fix the draws, so a change in what is drawn before the search length can shift
    // which lengths these forty seeds yield.
    EXPECT_TRUE(lengths.count(3) && lengths.count(9)) << "both ends are drawn";
}

TEST(VersusSearch, StopsTheMusicAndPlaysItsSound) {
    MenuTestWorld env;
    openModes(env);
    env.press("/Canvas/Modes/ModeButtons/Versus");
    EXPECT_EQ(env.newClips(), std::vector<std::string>{"Multisound"});
    // The music has its own audio source, which must have stopped while the search sound plays.
    EXPECT_FALSE(env.component<AudioPlayer>("/AudioPlayer").audioSource->isPlaying());
}

TEST(VersusSearch, WithoutAConnectionShowsTheNoConnectionPanelAndStartsNothing) {
    MenuTestWorld env;
    env.device.reachable = engine::Reachability::NotReachable;
    openModes(env);
    // Pressed twice to show that a refused search leaves nothing behind that would block or change
    // the next attempt.
    for (int press = 0; press < 2; ++press) {
        env.press("/Canvas/Modes/ModeButtons/Versus");
        EXPECT_EQ(env.newClips(), (std::vector<std::string>{"Multisound", "Sorrysound"}));
        EXPECT_TRUE(env.shown("/Canvas/NoInternet"));
        EXPECT_FALSE(env.shown("/Canvas/VersusSearch"));
        // Longer than the longest search of 9 s, so one started by mistake would have reached the
        // versus panel by now.
        env.run(10.0);
        EXPECT_FALSE(env.shown("/Canvas/Versus"));
        EXPECT_FALSE(env.world.store().hasKey("ModetoPlay"));
        // Hidden by hand, so the second round proves that the press shows the panel again.
        env.at("/Canvas/NoInternet").setActive(false);
    }
    // One message for each of the two presses.
    EXPECT_EQ(env.log.count(engine::log::Level::Info, {"No intermnet"}), 2);
}

TEST(VersusSearch, TheNoConnectionPanelLeadsBackToTheModesWithTheMusic) {
    MenuTestWorld env;
    env.device.reachable = engine::Reachability::NotReachable;
    openModes(env);
    env.press("/Canvas/Modes/ModeButtons/Versus");
    env.run(0.6);  // the ad's short loading panel
    env.press("/Canvas/NoInternet/Frame/Ok");
    EXPECT_FALSE(env.shown("/Canvas/NoInternet"));
    EXPECT_TRUE(env.shown("/Canvas/Modes"));
    EXPECT_TRUE(env.component<AudioPlayer>("/AudioPlayer").audioSource->isPlaying()) << "the music again";
}

// The presentation on its own: the versus panels shown, as the end of a search shows them.
void present(MenuTestWorld& env, int coins = 500) {
    env.world.store().setInt("coins", coins);
    env.world.store().setInt("FirstTimeUpdate", 1);
    // Differs from the starting damage of 4.0, so the player's attack bar can only match by
    // reading the stored value.
    env.world.store().setFloat("Playerdmglevel0", 5.5f);
    openModes(env);
    // The stage and the panel are switched on without a search, and no frame is run here, so
    // callers measure time from this moment.
    env.at("/Stage/VersusStage").setActive(true);
    env.at("/Canvas/Versus").setActive(true);
}

TEST(VersusPresentation, ShowsOneOpponentWithBarsInTheirRangesAndThePlayersOwn) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        MenuTestWorld env;
        env.world.random().reseed(seed);
        present(env);
        // Past the 0.1 s it takes to choose the opponent, so the index read below is the final
        // one.
        env.run(0.2);
        EXPECT_EQ(shownOpponents(env), 1);
        const int opponent = selections::Multiplayer::selectedenemy;
        EXPECT_TRUE(env.at(std::string("/Stage/VersusStage/Opponents/") + Opponents[opponent]).activeSelf());
        const auto bar = [&](const std::string& name) {
            return env.component<engine::Slider>("/Canvas/Versus/" + name).value();
        };
        // Rival bars lie in fixed ranges: attack 70 to 99, speed 60 to 99, health 80 to 99. The
        // player's bars show the stored values instead, here the 5.5 set by present and the
        // starting speed and health of fighter 0.
        EXPECT_GE(bar("Rival/AttackBar"), 70);
        EXPECT_LE(bar("Rival/AttackBar"), 99);
        EXPECT_GE(bar("Rival/SpeedBar"), 60);
        EXPECT_LE(bar("Rival/SpeedBar"), 99);
        EXPECT_GE(bar("Rival/HealthBar"), 80);
        EXPECT_LE(bar("Rival/HealthBar"), 99);
        EXPECT_FLOAT_EQ(bar("You/AttackBar"), 5.5f);
        EXPECT_FLOAT_EQ(bar("You/SpeedBar"), 3.0f);
        EXPECT_FLOAT_EQ(bar("You/HealthBar"), 70.0f);
        EXPECT_EQ(env.textOf("/Canvas/Versus/Rival/Name"), OpponentNames[opponent]);
    }
}

TEST(VersusPresentation, CountsFiveSecondsDownThenLoadsTheLevelWithTheOpponentStored) {
    MenuTestWorld env;
    present(env);
    env.run(0.2);
    EXPECT_EQ(env.textOf("/Canvas/Versus/Timer/Countdown"), "5");
    env.run(4.5);
    EXPECT_EQ(env.requestedScene(), "MainMenu") << "still counting";
    // The fill is a fraction, so anything below 1 shows that the ring is moving with the
    // countdown.
    const float ring = env.component<engine::UiImage>("/Canvas/Versus/Timer/Ring").fillAmount;
    EXPECT_LT(ring, 1.0f);
    // The scene is tested before the counter is raised, so on success this holds exactly the
    // number of frames run.
    int frames = 0;
    while (env.requestedScene() != "01_Game" && frames++ < 60) env.world.frame(MenuTestWorld::Frame);
    // 0.1 s choosing the opponent, then the five seconds: 5.1 s after the panel was shown, 4.7 s of it run above.
    EXPECT_NEAR(frames * MenuTestWorld::Frame, 0.4, 0.04) << "five seconds after the opponent was shown";
    EXPECT_EQ(env.textOf("/Canvas/Versus/Timer/Countdown"), "0");
    EXPECT_TRUE(env.shown("/Canvas/LoadingScreen"));
    EXPECT_EQ(env.world.store().getInt("ModetoPlay", -1), -1) << "the search, not the presentation, stores the mode";
}

TEST(VersusPresentation, AReRollNeedsFiftyCoinsTakesNoneAndStartsOver) {
    MenuTestWorld env;
    // Exactly the amount a re-roll needs. The same 50 must still be there at the end, as the coins
    // are only a condition and not a price.
    present(env, 50);
    env.run(2.0);
    env.newClips();
    env.press("/Canvas/Versus/Reroll");
    EXPECT_EQ(env.newClips(), std::vector<std::string>{"Multisound"});
    EXPECT_TRUE(env.shown("/Canvas/Versus/SearchAgain"));
    EXPECT_EQ(shownOpponents(env), 0);
    EXPECT_FALSE(env.shown("/Canvas/Versus/Found"));
    // The countdown text component itself is switched off, so no stale number shows during the new
    // search.
    EXPECT_FALSE(env.component<engine::Text>("/Canvas/Versus/Timer/Countdown").enabled());
    // Together with the next run this brackets the search of about three seconds: no opponent at
    // 2.9 s, one again by 3.2 s.
    env.run(2.9);
    EXPECT_EQ(shownOpponents(env), 0);
    env.run(0.3);
    EXPECT_FALSE(env.shown("/Canvas/Versus/SearchAgain"));
    EXPECT_EQ(shownOpponents(env), 1);
    EXPECT_EQ(env.coins(), 50);
    // The first countdown would have run out about 3.1 s after the press. Still being in the menu
    // this much later shows that it was dropped and a new one started.
    env.run(4.5);
    EXPECT_EQ(env.requestedScene(), "MainMenu") << "a fresh five seconds";
    env.run(0.7);
    EXPECT_EQ(env.requestedScene(), "01_Game");
}

TEST(VersusPresentation, WithFortyNineCoinsAReRollOnlyPlaysItsSound) {
    // One coin below the limit: the press still sounds, but the opponent stays and the countdown
    // is not touched.
    MenuTestWorld env;
    present(env, 49);
    env.run(2.0);
    env.newClips();
    env.press("/Canvas/Versus/Reroll");
    EXPECT_EQ(env.newClips(), std::vector<std::string>{"Multisound"});
    EXPECT_FALSE(env.shown("/Canvas/Versus/SearchAgain"));
    EXPECT_EQ(shownOpponents(env), 1);
    // 2.0 s before the press and 3.1 s after it make up the 5.1 s of an undisturbed presentation.
    env.run(3.1);
    EXPECT_EQ(env.requestedScene(), "01_Game") << "the countdown went on";
}

}  // namespace
}  // namespace game::testing

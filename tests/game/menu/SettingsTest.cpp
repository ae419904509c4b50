// The settings: a volume slider's position p shows as the whole percentage followed by " %" and sets its mixer
// parameter to 20·log10(p) dB; the positions are saved and flushed at once and come back in the next run.
// Link buttons open their http or https address through the device, and anything else is refused.

#include "MenuTestWorld.h"

#include "engine/store/SqliteBackend.h"
#include "engine/ui/Slider.h"
#include "game/menu/MainMangaer.h"
#include "game/menu/SettingMananger.h"
#include "game/menu/urlscript.h"

#include "support/TempFolder.h"

#include <ostream>
#include <cmath>

namespace game::testing {
namespace {

// Drives the settings sliders and the link buttons and checks each effect where it lands: label,
// mixer, progress store or the fake device's list of opened addresses. Moving a slider updates the
// label, the mixer and the store within the same call, so no frame is run in between. The restart
// test gives two test worlds in turn a store on the same database file; the others use the
// in-memory store of a fresh world.
constexpr const char* MusicSlider = "/Canvas/Settings/Frame/MusicSlider";
constexpr const char* EffectsSlider = "/Canvas/Settings/Frame/EffectsSlider";

// The mixer must know the parameter, since the result of the lookup is dereferenced directly.
float mixerLevel(MenuTestWorld& env, const char* parameter) { return *env.audio.mixer().getFloat(parameter); }

TEST(Settings, AFirstRunHasBothSlidersAtThreeQuartersAppliedWithoutOpeningThePanel) {
    MenuTestWorld env;
    env.openMenu();
    EXPECT_FLOAT_EQ(env.component<engine::Slider>(MusicSlider).value(), 0.75f);
    EXPECT_FLOAT_EQ(env.component<engine::Slider>(EffectsSlider).value(), 0.75f);
    EXPECT_EQ(env.textOf("/Canvas/Settings/Frame/MusicValue"), "75 %");
    EXPECT_EQ(env.textOf("/Canvas/Settings/Frame/EffectsValue"), "75 %");
    // 20·log10(0.75) is -2.4988 dB. The panel has not been opened, so the level must have been
    // applied as the menu started.
    EXPECT_NEAR(mixerLevel(env, "Music"), -2.4988f, 1e-3f);
    EXPECT_NEAR(mixerLevel(env, "SFX"), -2.4988f, 1e-3f);
    EXPECT_FALSE(env.world.store().hasKey("Musicvolume")) << "nothing is saved until a slider moves";
}

struct LevelCase {
    const char* name;
    float position;
    std::string text;
    float decibels;
};
void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.name; }

class Levels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(Levels, ShowTheTruncatedPercentageAndSetTheMixerInDecibels) {
    const LevelCase& c = GetParam();
    for (const auto& [slider, label, parameter, key] :
         {std::tuple{MusicSlider, "/Canvas/Settings/Frame/MusicValue", "Music", "Musicvolume"},
          std::tuple{EffectsSlider, "/Canvas/Settings/Frame/EffectsValue", "SFX", "SFXvolume"}}) {
        SCOPED_TRACE(parameter);
        // A fresh world per slider keeps the first slider's saved position out of the second pass.
        MenuTestWorld env;
        env.openMenu();
        env.component<engine::Slider>(slider).setValue(c.position);
        EXPECT_EQ(env.textOf(label), c.text);
        EXPECT_NEAR(mixerLevel(env, parameter), c.decibels, 1e-3f);
        EXPECT_FLOAT_EQ(env.world.store().getFloat(key), c.position);
    }
}

// The percentage is cut, not rounded: 99.9 shows as 99. The float nearest to 0.7 lies slightly
// below it, so that case guards against a 69. The lowest case is 0.0001 and not 0, whose logarithm
// has no finite value; it shows as 0 % while the mixer gets 20·(-4) = -80 dB.
INSTANTIATE_TEST_SUITE_P(Positions, Levels,
                         ::testing::Values(LevelCase{"Full", 1.0f, "100 %", 0.0f},
                                           LevelCase{"JustBelowFull", 0.999f, "99 %", -0.00869f},
                                           LevelCase{"Half", 0.5f, "50 %", -6.0206f},
                                           LevelCase{"SteppedToSeventy", 0.7f, "70 %", -3.098f},
                                           LevelCase{"Quiet", 0.01f, "1 %", -40.0f},
                                           LevelCase{"Lowest", 0.0001f, "0 %", -80.0f}),
                         CaseName{});

TEST(Settings, APositionIsFlushedAtOnceAndComesBackInTheNextRun) {
    // Declared first and so destroyed last, after the stores that keep their database in it.
    engine::testsupport::TempFolder folder("brawler-settings");
    const auto file = folder / "progress.db";
    {
        // The store is declared before the world that uses it, so it still exists while the world
        // takes down its scene. The end of the block closes both before the second run opens the
        // file.
        engine::ProgressStore store(std::make_unique<engine::SqliteBackend>(file));
        MenuTestWorld env(&store);
        env.openMenu();
        env.component<engine::Slider>(MusicSlider).setValue(0.4f);
        env.component<engine::Slider>(EffectsSlider).setValue(0.9f);
        EXPECT_FALSE(store.hasPendingChanges()) << "flushed at once";
        // A second store on the same file can see just what has been written there, so finding 0.4
        // shows that the flush did not wait for the first store to close.
        engine::ProgressStore reader(std::make_unique<engine::SqliteBackend>(file));
        EXPECT_FLOAT_EQ(reader.getFloat("Musicvolume"), 0.4f) << "on disk while the run goes on";
    }
    engine::ProgressStore store(std::make_unique<engine::SqliteBackend>(file));
    MenuTestWorld env(&store);
    env.openMenu();
    EXPECT_FLOAT_EQ(env.component<engine::Slider>(MusicSlider).value(), 0.4f);
    EXPECT_FLOAT_EQ(env.component<engine::Slider>(EffectsSlider).value(), 0.9f);
    EXPECT_EQ(env.textOf("/Canvas/Settings/Frame/MusicValue"), "40 %");
    EXPECT_EQ(env.textOf("/Canvas/Settings/Frame/EffectsValue"), "90 %");
    EXPECT_NEAR(mixerLevel(env, "Music"), 20.0f * std::log10(0.4f), 1e-3f);
    EXPECT_NEAR(mixerLevel(env, "SFX"), 20.0f * std::log10(0.9f), 1e-3f);
}

TEST(Links, OpenTheirAddressThroughTheDevice) {
    MenuTestWorld env;
    env.openMenu();
    // press refuses a button that no player could reach, so the test walks the menu's own way: out
    // of the shop, to the modes, then into the settings.
    env.press("/Canvas/FighterShop/Back");
    env.press("/Canvas/Modes/Shops/Settings");
    env.press("/Canvas/Settings/Frame/LinkWebsite");
    env.press("/Canvas/Settings/Frame/LinkPrivacy");
    EXPECT_EQ(env.device.opened, (std::vector<std::string>{"https://example.com/street-brawler",
                                                           "https://example.com/street-brawler/privacy"}));
}

TEST(Links, AnAddressThatIsNotHttpOrHttpsIsRefusedAndLogged) {
    MenuTestWorld env;
    env.openMenu();
    // Urllist takes the name of an asset, not an address. LinkBad belongs to the test content and
    // holds a file address; openurl is called directly, so the panel need not be open.
    env.component<urlscript>("/Canvas/Settings/Frame/LinkSupport").Urllist = "LinkBad";
    env.component<urlscript>("/Canvas/Settings/Frame/LinkSupport").openurl();
    EXPECT_TRUE(env.device.opened.empty());
    EXPECT_TRUE(env.log.has(engine::log::Level::Warning, {"LinkBad", "not opened"})) << env.log.dump();
}

TEST(Links, TheMenusAddressOperationRefusesOtherSchemesToo) {
    MenuTestWorld env;
    env.openMenu();
    auto& menu = env.component<MainMangaer>("/MainMangaer");
    // The refused address goes first, so a single entry in the list shows both that it was dropped
    // and that the next call still works.
    menu.AdsUrl("javascript:alert(1)");
    menu.AdsUrl("https://example.com/ads");
    EXPECT_EQ(env.device.opened, std::vector<std::string>{"https://example.com/ads"});
}

}  // namespace
}  // namespace game::testing

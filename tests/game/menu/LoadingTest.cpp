// The loading screens' percentages: whole numbers truncated from the load's progress over 0.9, 0% on the
// load's first frame and 100% once the progress reaches 0.9, never beyond; the first scene shows them for the
// menu's background load, which replaces it when done.

#include "MenuTestWorld.h"

#include "engine/ui/Slider.h"
#include "game/menu/Percent.h"

namespace game::testing {
namespace {

// Tests the percentage arithmetic on its own and then as the loading screen shows it during a
// background load. The arithmetic cases pass a raw progress through two functions, one for the
// fraction and one for the whole percent. The first scene test runs frame by frame, collects the
// text and the slider's value while the load is under way, and checks the sequence at the end.
struct PercentCase {
    const char* name;
    float progress;
    int percent;
};
void PrintTo(const PercentCase& c, std::ostream* out) { *out << c.name; }

class LoadPercentages : public ::testing::TestWithParam<PercentCase> {};

TEST_P(LoadPercentages, AreTheWholePercentOfTheProgressOverNineTenths) {
    EXPECT_EQ(menu::wholePercent(menu::loadFraction(GetParam().progress)), GetParam().percent);
}

// 0.1 over 0.9 is 0.111, so 11; 0.899 gives 99.89, which is cut to 99 and not rounded up to an
// early 100. Without the limits, 1.0 would come out as 111 and -0.2 as -22.
INSTANTIATE_TEST_SUITE_P(Progress, LoadPercentages,
                         ::testing::Values(PercentCase{"NotBegun", 0.0f, 0}, PercentCase{"FileRead", 0.1f, 11},
                                           PercentCase{"Half", 0.45f, 50}, PercentCase{"JustShort", 0.899f, 99},
                                           PercentCase{"Built", 0.9f, 100}, PercentCase{"Activated", 1.0f, 100},
                                           PercentCase{"NeverBelowZero", -0.2f, 0}),
                         CaseName{});

TEST(LoadingScene, ShowsZeroOnTheLoadsFirstFrameAndOneHundredAtNineTenthsThenTheSceneReplacesIt) {
    MenuTestWorld env;
    // The loader opens the scene at index 1 of this list, so ManyRoots has to come second.
    env.world.scenes().setBuildList({"LoadingFixture", "ManyRoots"});
    ASSERT_EQ(env.world.scenes().loadNow("LoadingFixture"), "");
    auto& text = env.component<engine::Text>("/Canvas/Percent");
    auto& bar = env.component<engine::Slider>("/Canvas/Bar");

    env.run(0.5);
    EXPECT_EQ(text.text, "--") << "nothing loads during the first second";
    std::vector<std::string> shown;
    std::vector<float> bars;
    while (env.world.scenes().activeScene() == "LoadingFixture" && shown.size() < 200) {
        env.world.frame(MenuTestWorld::Frame);
        // The last frame replaces the scene, and text and bar refer to components of the old one,
        // so they must not be read after that.
        if (env.world.scenes().activeScene() != "LoadingFixture") break;
        if (const auto& load = env.world.scenes().currentLoad(); load && load->scene() == "ManyRoots") {
            shown.push_back(text.text);
            bars.push_back(bar.value());
        }
    }
    ASSERT_EQ(env.world.scenes().activeScene(), "ManyRoots");
    ASSERT_GE(shown.size(), 3u) << "the load took several frames";
    EXPECT_EQ(shown.front(), "0%");
    EXPECT_EQ(bars.front(), 0.0f);
    EXPECT_EQ(shown.back(), "100%");
    EXPECT_EQ(bars.back(), 1.0f);
    for (std::size_t i = 1; i < shown.size(); ++i) {
        // std::stoi stops at the percent sign, so "45%" compares as 45.
        EXPECT_GE(std::stoi(shown[i]), std::stoi(shown[i - 1])) << "the percentage never goes back";
        EXPECT_LE(std::stoi(shown[i]), 100);
    }
}

TEST(LoadingScene, TheGamesFirstSceneOpensTheMenu) {
    MenuTestWorld env;
    ASSERT_EQ(env.world.scenes().loadNow("Loading"), "");
    env.run(3.0);
    EXPECT_EQ(env.world.scenes().activeScene(), "MainMenu");
    EXPECT_EQ(env.log.count(engine::log::Level::Error), 0u) << env.log.dump();
}

}  // namespace
}  // namespace game::testing

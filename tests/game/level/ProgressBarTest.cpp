// The progress bar: each destroyed unit raises it by one up to its maximum, and the percentage beside it is
// the clamped value over the maximum, truncated toward zero.

#include "LevelTestWorld.h"

namespace game::testing {
namespace {

struct ProgressCase {
    const char* name;
    float maximum;
    int destroyed;
    std::vector<std::string> lastTexts;  // the percentage after each of the last destructions
    float progper;                       // after the last
};

void PrintTo(const ProgressCase& c, std::ostream* out) { *out << c.name; }

class Progress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(Progress, ShowsTheTruncatedPercentageOfTheClampedValue) {
    const ProgressCase& c = GetParam();
    LevelTestWorld env;
    env.start("LevelFixture", 0, {0, 1, 1, 0, 0});
    GameMangaer& manager = env.manager();
    manager.Progressbar->setMaxValue(c.maximum);
    std::vector<std::string> texts;
    for (int i = 0; i < c.destroyed; ++i) {
        manager.increaseprogress();
        texts.push_back(env.at("/Ui/Hud/Percent").getComponent<engine::Text>()->text);
    }
    texts.erase(texts.begin(), texts.end() - static_cast<std::ptrdiff_t>(c.lastTexts.size()));
    EXPECT_EQ(texts, c.lastTexts);
    EXPECT_NEAR(manager.Progper, c.progper, 1e-3f);
    EXPECT_EQ(manager.progressvalininteger, static_cast<int>(c.progper));
    EXPECT_EQ(manager.Progressbar->value(), std::min(static_cast<float>(c.destroyed), c.maximum));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Progress,
    ::testing::Values(ProgressCase{"ThreeEnemiesAndThenAProp", 3, 4, {"33%", "66%", "100%", "100%"}, 100.0f},
                      ProgressCase{"EightUnits", 8, 3, {"12%", "25%", "37%"}, 37.5f},
                      ProgressCase{"WholePercentagesStayWhole", 100, 53, {"52%", "53%"}, 53.0f},
                      ProgressCase{"SevenOfTen", 10, 7, {"70%"}, 70.0f}),
    CaseName{});

TEST(Progress, ABarWithoutMaximumReadsZeroAndSaysWhy) {
    LevelTestWorld env;
    env.start("LevelFixture", 0, {0, 1, 1, 0, 0});
    env.manager().Progressbar->setMaxValue(0.0f);
    env.manager().increaseprogress();
    EXPECT_EQ(env.at("/Ui/Hud/Percent").getComponent<engine::Text>()->text, "0%");
    EXPECT_EQ(env.manager().progressvalininteger, 0);
    EXPECT_TRUE(env.log.hasProblemContaining("the progress bar's maximum is 0")) << env.log.dump();
}

}  // namespace
}  // namespace game::testing

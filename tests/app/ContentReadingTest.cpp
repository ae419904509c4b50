// The start's content reading on its thread: a broken file stops the start with the message the check gives,
// sound content arrives in the world read, and the log reaches the same sink throughout.

#include "app/ContentReading.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/GameTypes.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace app {
namespace {

const std::string Project = R"({"scenes": ["Only"], "layers": {"0": "Default"}, "tags": []})";

struct Reading {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // below the content folder
    std::string errorFile;                                     // empty: the content is sound
    std::string messagePart;
};

void PrintTo(const Reading& c, std::ostream* out) { *out << c.name; }

class ContentReadingOutcome : public ::testing::TestWithParam<Reading> {};

TEST_P(ContentReadingOutcome, IsTheCheckOfTheContent) {
    const Reading& c = GetParam();
    engine::testsupport::TempFolder content("brawler-content-reading");
    for (const auto& [file, text] : c.files) content.write(file, text);
    engine::World world(content.path());
    game::registerAllTypes(world.types());
    ContentReading reading(world);
    const std::string error = reading.finish();
    if (c.errorFile.empty()) {
        EXPECT_EQ(error, "");
        EXPECT_EQ(world.scenes().buildList(), std::vector<std::string>{"Only"});
        return;
    }
    EXPECT_NE(error.find((content / c.errorFile).string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Contents, ContentReadingOutcome,
    ::testing::Values(
        Reading{"Sound", {{"project.json", Project}}, "", ""},
        Reading{"NoProject", {}, "project.json", ""},
        Reading{"BrokenProject", {{"project.json", R"({"scenes": []})"}}, "project.json", "scenes"},
        Reading{"BrokenPrototype",
                {{"project.json", Project}, {"prototypes/Panel.json", R"({"name": "Panel", "components": [)"}},
                 "prototypes/Panel.json",
                 "not valid JSON"},
        Reading{"BrokenAsset",
                {{"project.json", Project},
                 {"assets/GameSettings.json", R"({"type": "GameSettings", "timeScale": "fast"})"}},
                "assets/GameSettings.json",
                "timeScale"}),
    [](const ::testing::TestParamInfo<Reading>& test) { return std::string(test.param.name); });

// The reading's own lines reach the sink that was there before it, and that sink is back afterwards, whether
// the reading was finished or given up (the window failed).
TEST(ContentReadingTest, KeepsTheLogSinkAndGivesItBack) {
    engine::testsupport::TempFolder content("brawler-content-reading");
    content.write("project.json", Project);
    std::mutex mutex;
    std::vector<std::string> lines;
    const engine::log::Sink platform = engine::log::setSink([&](engine::log::Level, std::string_view line) {
        const std::lock_guard<std::mutex> lock(mutex);
        lines.emplace_back(line);
    });
    const engine::log::Level level = engine::log::minimumLevel();
    engine::log::setMinimumLevel(engine::log::Level::Debug);
    for (const bool finished : {true, false}) {
        SCOPED_TRACE(finished ? "finished" : "given up");
        lines.clear();
        {
            engine::World world(content.path());
            game::registerAllTypes(world.types());
            ContentReading reading(world);
            engine::log::info("the window opens");
            if (finished) {
                EXPECT_EQ(reading.finish(), "");
            }
        }
        engine::log::info("after the reading");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "after the reading");
        bool checked = false;
        for (const std::string& line : lines) checked = checked || line.find("the shipped content checked") == 0;
        EXPECT_TRUE(checked);
    }
    engine::log::setMinimumLevel(level);
    engine::log::setSink(platform);
}

}  // namespace
}  // namespace app

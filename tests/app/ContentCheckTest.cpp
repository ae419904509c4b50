// Every content file the game ships loads cleanly: the build's scenes, every prototype and every data asset.

#include "app/ContentCheck.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiContentCheck.h"
#include "game/GameTypes.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace app {
namespace {

// Takes the stems of the .json files directly inside the folder, without looking in subfolders, so
// "Panel.json" gives "Panel". A missing folder gives an empty list instead of an exception, so a
// test that needs at least one file has to assert that itself.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    if (!std::filesystem::exists(folder)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    // Directory iteration has no specified order; sorting keeps the order of loading the same on
    // every machine.
    std::sort(names.begin(), names.end());
    return names;
}

class ContentCheckTest : public ::testing::Test {
protected:
    // The world below is built by its member initialiser before this body runs, so it can already
    // take the types, the settings and the scene check here.
    ContentCheckTest() {
        game::registerAllTypes(world.types());
        engine::loadProjectSettings(world);
        // The user interface's check, as the game's user-interface system adds it: a scene that can never be
        // drawn does not load.
        world.scenes().addSceneCheck(engine::checkUiContent);
    }
    engine::World world{BRAWLER_CONTENT_DIR};
};

TEST_F(ContentCheckTest, EveryBuildSceneLoads) {
    ASSERT_FALSE(world.scenes().buildList().empty());
    for (const auto& scene : world.scenes().buildList()) {
        SCOPED_TRACE(scene);
        EXPECT_EQ(world.scenes().loadNow(scene), "");
        const std::string file = world.resources().scenePath(scene).string();
        // A scene that loads can still hold a binding that leads nowhere, so the bindings are
        // checked separately on each root, with the scene's file passed along.
        world.forEachRoot([&](engine::SceneObject& root) { EXPECT_NO_THROW(checkBindings(root, file)); });
        // One frame of a sixtieth of a second also runs the scene's first update while its name is
        // still on the trace.
        world.frame(1.0 / 60.0);
    }
}

TEST_F(ContentCheckTest, EveryPrototypeLoads) {
    const auto names = namesIn(std::filesystem::path(BRAWLER_CONTENT_DIR) / "prototypes");
    // Without this, a wrong or empty folder would let the loop pass with nothing loaded.
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(world.resources().prototype(name));
    }
}

TEST_F(ContentCheckTest, EveryDataAssetLoads) {
    for (const auto& name : namesIn(std::filesystem::path(BRAWLER_CONTENT_DIR) / "assets")) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(world.resources().requireAsset(name));
    }
}

TEST_F(ContentCheckTest, TheShippedContentPassesTheCheckTheGameStartsWith) {
    EXPECT_NO_THROW(checkShippedContent(world));
}

struct BrokenFile {
    const char* name;
    std::string file;  // below the content folder
    std::string text;
    std::string messagePart;
};

// GoogleTest finds this overload by the parameter's type and prints the short name in place of the
// raw bytes of the struct.
void PrintTo(const BrokenFile& c, std::ostream* out) { *out << c.name; }

class BrokenShippedFile : public ::testing::TestWithParam<BrokenFile> {};

// Each broken file, alone in a content folder with the project settings, stops the start-up check.
TEST_P(BrokenShippedFile, StopsTheStartUpCheckNamingTheFile) {
    const BrokenFile& c = GetParam();
    engine::testsupport::TempFolder content("brawler-content-check");
    // The project settings must load before the check runs, so the real project file is copied and
    // the file written next is the only broken one.
    std::filesystem::copy_file(std::filesystem::path(BRAWLER_CONTENT_DIR) / "project.json", content / "project.json");
    const std::string file = content.write(c.file, c.text);
    engine::World world(content.path());
    game::registerAllTypes(world.types());
    engine::loadProjectSettings(world);
    // The exception is caught by hand because both its file and its text are compared. An
    // exception of another type is not caught here and fails the test through GoogleTest.
    try {
        checkShippedContent(world);
        ADD_FAILURE() << "the check passed";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.file(), file);
        EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
    }
}

// Each case breaks at a different depth: 1e400 is well-formed JSON but exceeds the largest double,
// about 1.8e308; the AdUnits text ends in the middle of an object; the Panel text parses, but its
// button names the operation "Opne", which nothing answers.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenShippedFile,
    ::testing::Values(
        BrokenFile{"Clip", "animations/clips/Idle.json", R"({"length": 1e400})", "out of range"},
        BrokenFile{"Controller", "animations/controllers/Fighter.json", R"({"states": 3})", "states"},
        BrokenFile{"Sound", "sounds/Hit.wav", "not a wave", "RIFF"},
        BrokenFile{"AdUnits", "assets/AdUnits.json", R"({"type": "AdUnits", )", "not valid JSON"},
        BrokenFile{"GameSettings", "assets/GameSettings.json", R"({"type": "GameSettings", "timeScale": "fast"})",
                   "timeScale"},
        BrokenFile{"ButtonBinding", "prototypes/Panel.json",
                   R"({"name": "Panel", "components": [{"type": "Button", "onClick": [{"target": "/Panel", "operation": "Opne"}]}]})",
                   "reaches nothing"}),
    [](const ::testing::TestParamInfo<BrokenFile>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace app

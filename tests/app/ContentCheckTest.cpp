// Every content file the game ships loads cleanly: the build's scenes, every prototype and every data asset.

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/UiContentCheck.h"
#include "game/GameTypes.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace app {
namespace {

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    if (!std::filesystem::exists(folder)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ContentCheckTest : public ::testing::Test {
protected:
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
        world.frame(1.0 / 60.0);
    }
}

TEST_F(ContentCheckTest, EveryPrototypeLoads) {
    const auto names = namesIn(std::filesystem::path(BRAWLER_CONTENT_DIR) / "prototypes");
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

}  // namespace
}  // namespace app

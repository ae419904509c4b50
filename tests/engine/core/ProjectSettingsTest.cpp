// content/project.json: the build list, layer names and tags it gives the world, and its errors.

#include "CoreTestSupport.h"

#include "engine/core/ContentError.h"
#include "engine/core/ProjectSettings.h"

namespace engine::testing {
namespace {

using ProjectSettings = WorldTest;

// Writes a valid file, loads it into the world and reads each part back through the world's
// scenes, layers and tags.
TEST_F(ProjectSettings, GiveTheBuildListTheLayerNamesAndTheTags) {
    content_.write("project.json", R"({"scenes": ["Loading", "MainMenu", "01_Game"],
                                       "layers": {"8": "Player", "9": "Enemy"}, "tags": ["Enemy"]})");

    loadProjectSettings(world_);

    EXPECT_EQ(world_.scenes().buildList(), (std::vector<std::string>{"Loading", "MainMenu", "01_Game"}));
    // Build indices count from zero, so the third scene has index 2.
    EXPECT_EQ(world_.scenes().buildIndexOf("01_Game"), 2);
    EXPECT_EQ(world_.layers().nameToLayer("Enemy"), 9);
    EXPECT_EQ(world_.layers().layerToName(8), "Player");
    EXPECT_TRUE(world_.tags().contains("Enemy"));
    // Not in the file: the tags listed there add to this one and do not replace it.
    EXPECT_TRUE(world_.tags().contains("Untagged"));
    // Tags are compared with regard to case.
    EXPECT_FALSE(world_.tags().contains("enemy"));
}

struct BadSettings {
    const char* name;
    std::string text;
    // The entry the error must name, with a dot between levels as in "layers.32"; empty for a
    // syntax error, where no entry can be blamed.
    std::string field;
};

void PrintTo(const BadSettings& c, std::ostream* out) { *out << c.name; }

class BadProjectSettings : public WorldTest, public ::testing::WithParamInterface<BadSettings> {};

TEST_P(BadProjectSettings, NameTheFileAndTheEntry) {
    const BadSettings& c = GetParam();
    // The path that write returns is the one the error has to report.
    const std::string file = content_.write("project.json", c.text);

    try {
        loadProjectSettings(world_);
        // Reached only when loading throws nothing; an exception of another type is not caught
        // here and fails the test too.
        FAIL() << "accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), file);
        EXPECT_EQ(e.field(), c.field);
    }
}

// "8x" must be refused and not read as 8, and "UI" is refused because another layer already has
// that name.
INSTANTIATE_TEST_SUITE_P(
    Breakages, BadProjectSettings,
    ::testing::Values(BadSettings{"NoScenes", R"({"scenes": []})", "scenes"},
                      BadSettings{"UnknownKey", R"({"scenes": ["A"], "levels": 3})", "levels"},
                      BadSettings{"LayerIndexOutOfRange", R"({"scenes": ["A"], "layers": {"32": "Sky"}})", "layers.32"},
                      BadSettings{"LayerIndexNotANumber", R"({"scenes": ["A"], "layers": {"8x": "Sky"}})", "layers.8x"},
                      BadSettings{"LayerNameTaken", R"({"scenes": ["A"], "layers": {"8": "UI"}})", "layers.8"},
                      BadSettings{"EmptyTag", R"({"scenes": ["A"], "tags": [""]})", "tags"},
                      BadSettings{"Syntax", R"({"scenes": ["A"],})", ""}),
    CaseName{});

}  // namespace
}  // namespace engine::testing

// A generated prototype or data asset names the tool that makes it in a first key "generatedBy": the loader
// accepts the key as text and reads the rest as usual; anything but text there is a content error.

#include "CoreTestSupport.h"

#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"
#include "engine/core/Resources.h"

namespace engine::testing {
namespace {

class Tuning : public Asset {
public:
    static constexpr std::string_view typeName = "Tuning";
    static void describe(TypeBuilder<Tuning>& type) { type.field("speed", &Tuning::speed); }
    float speed = 1.0f;
};

constexpr const char* Note = R"("generatedBy": "tools/make_things.py — edit the tool, not this file")";

class GeneratedFiles : public WorldTest {
protected:
    GeneratedFiles() { world_.types().add<Tuning>(); }

    // Reading the prototype and the asset `name` each fails on the note.
    void expectNoteRefused(const std::string& name) {
        for (const auto& read : std::vector<std::function<void()>>{
                 [&] { world_.resources().prototype(name); }, [&] { world_.resources().requireAsset(name); }}) {
            try {
                read();
                ADD_FAILURE() << "no error";
            } catch (const ContentError& e) {
                EXPECT_TRUE(e.file().ends_with(name + ".json")) << e.what();
                EXPECT_EQ(e.field(), "generatedBy") << e.what();
            }
        }
    }
};

TEST_F(GeneratedFiles, ANoteOfTheToolIsReadOverInPrototypesAndAssets) {
    content_.write("prototypes/Made.json",
                   std::string("{") + Note + R"(, "name": "Made", "components": [{"type": "Recorder", "count": 4}]})");
    content_.write("assets/Made.json", std::string("{") + Note + R"(, "type": "Tuning", "speed": 2.5})");
    const SceneObject& prototype = world_.resources().prototype("Made");
    EXPECT_EQ(prototype.name(), "Made");
    EXPECT_EQ(prototype.getComponent<Recorder>()->count, 4);
    const auto* tuning = world_.resources().load<Tuning>("Made");
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->speed, 2.5f);
}

TEST_F(GeneratedFiles, ANoteThatIsNotTextIsAContentError) {
    content_.write("prototypes/Odd.json", R"({"generatedBy": 3, "name": "Odd"})");
    content_.write("assets/Odd.json", R"({"generatedBy": ["a tool"], "type": "Tuning"})");
    expectNoteRefused("Odd");
}

// Every kind of file takes the note by the same rule: an empty one names no tool.
TEST_F(GeneratedFiles, AnEmptyNoteIsAContentErrorInEveryKindOfFile) {
    content_.write("prototypes/Blank.json", R"({"generatedBy": "", "name": "Blank"})");
    content_.write("assets/Blank.json", R"({"generatedBy": "", "type": "Tuning"})");
    content_.write("scenes/Blank.json", R"({"generatedBy": "", "objects": []})");
    world_.scenes().setBuildList({"Blank"});
    expectNoteRefused("Blank");
    LogCapture log;
    const std::string error = world_.scenes().loadNow("Blank");
    EXPECT_NE(error.find("Blank.json"), std::string::npos) << error;
    EXPECT_NE(error.find("generatedBy"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::testing

// The scene check of the user interface: an element outside any canvas, or a text or image without a rectangle,
// can never be drawn, and is a content error naming the file and the object; drawable content passes.

#include "engine/core/ContentError.h"
#include "engine/core/TreeReader.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/UiContentCheck.h"
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine::testing {
namespace {

// Runs the content check on small scenes written as JSON, each read into a fresh world the way a
// scene file would be. A case passes when the check accepts sound content, or throws a
// ContentError whose message starts with the file name and the expected problem. Reading and
// reference resolving stay outside the try block, so an error from those steps fails the test
// instead of passing for the check's verdict.
struct CheckCase {
    const char* name;
    const char* root;     // one root object of a scene
    const char* problem;  // what the error names after the file, or "" when the content is sound
};

void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

class UiContentCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(UiContentCheck, NamesTheFileAndTheObjectThatCannotBeDrawn) {
    const CheckCase& c = GetParam();
    World world;
    // The reader creates components from their type names, so the types must be registered before
    // any root is read.
    registerUiTypes(world.types());
    TreeReader reader(world, "scenes/Menu.json");
    reader.readRoot(nlohmann::json::parse(c.root));
    reader.resolveReferences();
    try {
        checkUiContent(reader.file(), reader.roots());
        // Reached only when nothing was thrown, so a case that names a problem fails here.
        EXPECT_STREQ(c.problem, "") << "accepted";
    } catch (const ContentError& e) {
        // Needed besides the prefix test below: with an empty problem, any message beginning with
        // the file name would match.
        EXPECT_NE(c.problem[0], '\0') << e.what();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and the message may go on after the problem.
        EXPECT_EQ(std::string(e.what()).rfind(std::string("scenes/Menu.json: ") + c.problem, 0), 0u) << e.what();
    }
}

// The cases mark the limits of the rule. Any ancestor with a Canvas component is enough, even past
// a plain object such as Panel, but an object merely named "Canvas" is not. A Button counts as a
// user-interface element without a RectTransform. The rectangle must be on the text's or image's
// own object: Bar's does not help its sibling Coin, and there the message also names the component
// type.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiContentCheck,
    ::testing::Values(
        CheckCase{"TextInACanvas",
                  R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                      {"name": "Title", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})",
                  ""},
        CheckCase{"DeepInACanvas",
                  R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "Panel",
                      "children": [{"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]})",
                  ""},
        CheckCase{"NoUserInterfaceAtAll", R"({"name": "Light", "children": [{"name": "Lamp"}]})", ""},
        CheckCase{"CanvasObjectWithoutCanvas",
                  R"({"name": "Canvas", "children": [
                      {"name": "LoadingText", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})",
                  "/Canvas/LoadingText: a user-interface element outside any canvas"},
        CheckCase{"RectangleAtTheRoot", R"({"name": "Frame", "components": [{"type": "RectTransform"}]})",
                  "/Frame: a user-interface element outside any canvas"},
        CheckCase{"ButtonOutsideACanvas", R"({"name": "Play", "components": [{"type": "Button"}]})",
                  "/Play: a user-interface element outside any canvas"},
        CheckCase{"TextWithoutRectangle",
                  R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                      {"name": "LoadingText", "components": [{"type": "Text", "text": "Loading..."}]}]})",
                  "/Canvas/LoadingText: Text: a text without a RectTransform"},
        CheckCase{"ImageWithoutRectangle",
                  R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                      {"name": "Bar", "components": [{"type": "RectTransform"}]},
                      {"name": "Coin", "components": [{"type": "Image"}]}]})",
                  "/Canvas/Coin: Image: an image without a RectTransform"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace engine::testing

// Buttons: the calls bound in content reach their operations by name with their arguments, listeners in code
// hear the click, broken bindings are reported, and the graphic shows the button's state.

#include "UiTestSupport.h"

#include "engine/core/TreeReader.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiTypes.h"

#include <nlohmann/json.hpp>

namespace engine::testing {
namespace {

// Loads a small JSON scene whose button carries the onClick bindings under test, taps the middle
// of the window and compares what the journal recorded with the expected calls. Receiver
// operations and listeners in code both write to that journal, so one list shows the calls and
// their order. Loading runs a frame so that the button has started before the tap. The colour test
// builds its button in code instead and reads the first vertex of the rebuilt draw list.
class ButtonBindings : public UiTest {
public:
    ButtonBindings() {
        registerUiTypes(world.types());
        world.types().add<Receiver>();
    }

    // Loads a canvas holding a Receiver object "Target" and a button with these onClick bindings.
    Button& loadButton(const std::string& onClick) {
        // The order matters: the tree is read, its references are resolved, and then the world
        // takes it over. It is adopted as a root, which is why the paths start at /Menu.
        TreeReader reader(world, "menu.json");
        // The bindings are spliced into the JSON as text, so onClick must be a complete JSON
        // array; malformed text makes the parse throw.
        reader.readRoot(nlohmann::json::parse(R"({"name": "Menu", "components": [{"type": "Canvas"}], "children": [
            {"name": "Target", "components": [{"type": "Receiver"}]},
            {"name": "Play", "components": [{"type": "RectTransform", "sizeDelta": [200, 80]}, {"type": "Image"},
                                            {"type": "Button", "onClick": )" + onClick + R"(}]}]})"));
        reader.resolveReferences();
        world.adopt(reader.take(), nullptr);
        frame();  // the button starts
        return *world.find("/Menu/Play")->getComponent<Button>();
    }
};

struct BindingCase {
    const char* name;
    std::string onClick;
    std::vector<std::string> calls;
};

// GoogleTest finds this by argument-dependent lookup and shows the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const BindingCase& c, std::ostream* out) { *out << c.name; }

class BoundCalls : public ButtonBindings, public ::testing::WithParamInterface<BindingCase> {};

TEST_P(BoundCalls, ReachTheOperationByNameWithTheArgument) {
    loadButton(GetParam().onClick);
    // Dropping what loading noted leaves just the effects of the tap to compare.
    journal().clear();
    tap({640, 360});
    EXPECT_EQ(journal(), GetParam().calls);
    EXPECT_EQ(logged.errorCount(), 0u) << logged.dump();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoundCalls,
    ::testing::Values(
        BindingCase{"NoArgument", R"([{"target": "/Menu/Target", "operation": "Ping"}])", {"Target.Ping"}},
        BindingCase{"AWholeNumber", R"([{"target": "/Menu/Target", "operation": "Add", "argument": 1}])",
                    {"Target.Add 1"}},
        BindingCase{"AFraction", R"([{"target": "/Menu/Target", "operation": "Scale", "argument": 0.5}])",
                    {"Target.Scale 0.5"}},
        BindingCase{"AString", R"([{"target": "/Menu/Target", "operation": "Say", "argument": "hi"}])",
                    {"Target.Say hi"}},
        BindingCase{"ANamedComponent",
                    R"([{"target": "/Menu/Target", "component": "Receiver", "operation": "Add", "argument": 7}])",
                    {"Target.Add 7"}},
        BindingCase{"SeveralInOrder",
                    R"([{"target": "/Menu/Target", "operation": "Say", "argument": "first"},
                        {"target": "/Menu/Target", "operation": "Ping"}])",
                    {"Target.Say first", "Target.Ping"}}),
    CaseName{});

// The binding was made in content and the listener is added later in code; the expected order puts
// the bound call first, and an inactive target still receives it.
TEST_F(ButtonBindings, ReachAnInactiveTargetAndThenTheListenersInCode) {
    Button& play = loadButton(R"([{"target": "/Menu/Target", "operation": "Ping"}])");
    world.find("/Menu/Target")->setActive(false);
    play.clicked.add(this, [] { note("listener"); });
    journal().clear();
    tap({640, 360});
    EXPECT_EQ(journal(), (std::vector<std::string>{"Target.Ping", "listener"}));
}

TEST_F(ButtonBindings, ABindingThatReachesNothingIsReportedAtStartAndOnClick) {
    // The misspelt operation is found twice: the frame inside loadButton reports it with its
    // index, onClick[0], and the click reports it again with another message.
    loadButton(R"([{"target": "/Menu/Target", "operation": "Pnig"}])");
    EXPECT_TRUE(logged.hasError({"Button on /Menu/Play", "onClick[0]", "Pnig", "no component of /Menu/Target"}))
        << logged.dump();
    tap({640, 360});
    EXPECT_TRUE(logged.hasError({"Button on /Menu/Play", "reaches nothing", "Pnig"})) << logged.dump();
}

// An array matches none of the argument kinds used above, so loading itself throws and no tap is
// needed.
TEST_F(ButtonBindings, AnArgumentOfTheWrongKindIsAContentError) {
    EXPECT_THROW(loadButton(R"([{"target": "/Menu/Target", "operation": "Say", "argument": [1]}])"), std::exception);
}

using ButtonLook = UiTest;

TEST_F(ButtonLook, TheGraphicIsTintedPressedAndDisabled) {
    Button& b = button("A", {640, 360}, {100, 100});
    // Rebuilds the list on every call, so a change to the button shows without a frame in between.
    // Vertex 0 belongs to the button because nothing else is drawn.
    auto shownColour = [&] {
        ui.rebuildDrawList();
        return ui.drawList().vertices().at(0).color;
    };
    EXPECT_EQ(shownColour(), b.normalColor);
    // The press takes effect in the next frame, so the colour is read after it.
    press(0, {640, 360});
    frame();
    EXPECT_EQ(shownColour(), b.pressedColor);
    release(0, {640, 360});
    frame();
    EXPECT_EQ(shownColour(), b.normalColor);
    b.interactable = false;
    EXPECT_EQ(shownColour(), b.disabledColor);
}

}  // namespace
}  // namespace engine::testing

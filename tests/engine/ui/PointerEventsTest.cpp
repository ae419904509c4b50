// Pointer delivery: the topmost raycast target takes the press, covered elements get nothing, a click needs
// down and up on the same interactable element, and each pointer is followed on its own.

#include "UiTestSupport.h"

#include <functional>

namespace engine::testing {
namespace {

// Builds small scenes, sends pointer input, runs frames and compares what the elements noted in
// the journal. Buttons note a click by name, and PointerLog notes the single events with the
// pointer's number. The tables cover who is on top, which strokes count as a click, and what
// checkPressable answers for a scripted press. The remaining tests follow several pointers at
// once. Input is delivered during a frame, so events sent before the same frame are handled
// together.
constexpr glm::vec2 centre{640, 360};
constexpr glm::vec2 size{200, 100};

struct CoverCase {
    const char* name;
    // A function and not a ready scene, because the table is set up before a fixture exists; the
    // test passes itself in.
    std::function<void(UiTest&)> build;
    // The whole journal expected after the tap; an empty list means that nobody was clicked.
    std::vector<std::string> clicked;
};

void PrintTo(const CoverCase& c, std::ostream* out) { *out << c.name; }

class WhoGetsTheClick : public UiTest, public ::testing::WithParamInterface<CoverCase> {};

// The elements in the cases lie over the centre unless they are hidden, so one tap there puts the
// question to the entire stack.
TEST_P(WhoGetsTheClick, OnlyTheTopmostPressableElement) {
    GetParam().build(*this);
    tap(centre);
    EXPECT_EQ(journal(), GetParam().clicked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WhoGetsTheClick,
    ::testing::Values(
        CoverCase{"TheLaterSiblingIsOnTop",
                  [](UiTest& fixture) {
                      fixture.button("A", centre, size);
                      fixture.button("B", centre, size);
                  },
                  {"B clicked"}},
        CoverCase{"APanelShieldsTheButtonBelowIt",
                  [](UiTest& fixture) {
                      // Cover has no handler of its own and still stops the press, so A hears
                      // nothing.
                      fixture.button("A", centre, size);
                      fixture.panel("Cover", centre, {400, 400});
                  },
                  {}},
        CoverCase{"APanelThatTakesNoPointersDoesNotShield",
                  [](UiTest& fixture) {
                      fixture.button("A", centre, size);
                      // The panel is still drawn on top; it merely stops counting as a hit.
                      fixture.panel("Cover", centre, {400, 400}).getComponent<UiImage>()->raycastTarget = false;
                  },
                  {"A clicked"}},
        CoverCase{"AHiddenCoverDoesNotShield",
                  [](UiTest& fixture) {
                      fixture.button("A", centre, size);
                      fixture.panel("Cover", centre, {400, 400}).setActive(false);
                  },
                  {"A clicked"}},
        CoverCase{"TheLabelPassesThePressToItsButton",
                  [](UiTest& fixture) {
                      // The label sits at {100, 50} from the button's lower left corner, which is
                      // its middle. It takes the hit, has no handler, and the press goes up to the
                      // parent.
                      Button& a = fixture.button("A", centre, size);
                      fixture.panel("Label", {100, 50}, {150, 40}, &a.object());
                  },
                  {"A clicked"}},
        CoverCase{"ACanvasOfHigherSortOrderIsOnTop",
                  [](UiTest& fixture) {
                      // B is created before A on purpose: by creation order A would be on top, so
                      // only the sort order can give B the click.
                      SceneObject& overlay = fixture.world.createObject("Overlay");
                      overlay.addComponent<Canvas>()->sortOrder = 1;
                      fixture.button("B", centre, size, &overlay);
                      fixture.button("A", centre, size);
                  },
                  {"B clicked"}},
        CoverCase{"ANonInteractableButtonIsNotClicked",
                  [](UiTest& fixture) { fixture.button("A", centre, size).interactable = false; }, {}},
        CoverCase{"ADisabledButtonIsNotClicked",
                  [](UiTest& fixture) { fixture.button("A", centre, size).setEnabled(false); }, {}},
        CoverCase{"AHiddenButtonIsNotClicked",
                  [](UiTest& fixture) { fixture.button("A", centre, size).object().setActive(false); }, {}}),
    CaseName{});

struct Stroke {
    PointerPhase phase;
    glm::vec2 at;
};

struct StrokeCase {
    const char* name;
    std::vector<Stroke> strokes;  // one per frame
    std::vector<std::string> heard;
};

void PrintTo(const StrokeCase& c, std::ostream* out) { *out << c.name; }

class ClickStrokes : public UiTest, public ::testing::WithParamInterface<StrokeCase> {};

// With sides of 100, A spans x 350 to 450 and B 750 to 850, both at y 310 to 410. The third point
// touches neither.
constexpr glm::vec2 onA{400, 360}, onB{800, 360}, onNothing{100, 100};

// Each element carries a Button and a PointerLog, so a full click leaves two entries: "A clicked"
// from the button, then "A click 0" from the log.
TEST_P(ClickStrokes, ClickWhenUpLandsOnTheElementThatWentDown) {
    for (const char* name : {"A", "B"}) {
        Button& b = button(name, std::string(name) == "A" ? onA : onB, {100, 100});
        b.object().addComponent<PointerLog>();
    }
    for (const Stroke& s : GetParam().strokes) {
        // One event per frame under pointer 0, so a stroke is seen step by step.
        world.input().pointer({0, s.phase, s.at});
        frame();
    }
    EXPECT_EQ(journal(), GetParam().heard);
}

using enum PointerPhase;
// The element that went down keeps the pointer until it goes up. Dragged onto B, A still hears the
// drag and the release but no click, and B hears nothing. Leaving and coming back does not spoil
// the click, since only the ends of the stroke count. A press on empty space belongs to nobody, so
// moving onto A afterwards brings no events.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClickStrokes,
    ::testing::Values(
        StrokeCase{"DownAndUpOnTheSameElement",
                   {{Down, onA}, {Up, onA}},
                   {"A down 0", "A up 0", "A clicked", "A click 0"}},
        StrokeCase{"DraggedOffBeforeTheRelease",
                   {{Down, onA}, {Moved, onB}, {Up, onB}},
                   {"A down 0", "A drag 0", "A up 0"}},
        StrokeCase{"DraggedAwayAndBack",
                   {{Down, onA}, {Moved, onB}, {Moved, onA + glm::vec2(10, 0)}, {Up, onA + glm::vec2(10, 0)}},
                   {"A down 0", "A drag 0", "A drag 0", "A up 0", "A clicked", "A click 0"}},
        StrokeCase{"PressedOutsideReleasedOnIt", {{Down, onNothing}, {Moved, onA}, {Up, onA}}, {}},
        StrokeCase{"HoveringIsNotDragging", {{Moved, onA}, {Moved, onB}}, {}}),
    CaseName{});

using Touches = UiTest;

// Keeps the last drag it heard.
struct DragProbe : Component, PointerHandler {
    static constexpr std::string_view typeName = "DragProbe";
    static void describe(TypeBuilder<DragProbe>&) {}
    // Overwrites the earlier event, so a test sees the latest one.
    void onDrag(const PointerEventData& e) override { last = e; }
    PointerEventData last;
};

// Each pointer number keeps its own pressed element, so releasing 2 must not disturb 1. Both
// touches end a few pixels away but still within their 100 by 100 panels, which is why both count
// as clicks.
TEST_F(Touches, TwoTouchesDriveTwoElementsAtOnce) {
    panel("A", onA, {100, 100}).addComponent<PointerLog>();
    panel("B", onB, {100, 100}).addComponent<PointerLog>();

    press(1, onA);
    press(2, onB);
    frame();
    EXPECT_EQ(ui.pressedBy(1), world.find("/Canvas/A"));
    EXPECT_EQ(ui.pressedBy(2), world.find("/Canvas/B"));
    move(1, onA + glm::vec2(10, 0));
    move(2, onB + glm::vec2(0, 5));
    frame();
    release(2, onB + glm::vec2(0, 5));
    move(1, onA + glm::vec2(20, 0));
    frame();
    release(1, onA + glm::vec2(20, 0));
    frame();

    // Within a frame the entries follow the order in which the events were sent: pointer 2 is
    // released before pointer 1 moves, so B's release and click precede A's second drag.
    const std::vector<std::string> expected{"A down 1", "B down 2", "A drag 1", "B drag 2", "B up 2",
                                            "B click 2", "A drag 1", "A up 1", "A click 1"};
    EXPECT_EQ(journal(), expected);
    EXPECT_EQ(ui.pressedBy(1), nullptr);
}

TEST_F(Touches, AnElementHiddenWhileHeldHearsNothingMore) {
    SceneObject& a = panel("A", onA, {100, 100});
    a.addComponent<PointerLog>();
    press(1, onA);
    frame();
    // Hidden before the frame that delivers the move and the release, so A must get neither.
    // Showing it again must not bring them back late.
    a.setActive(false);
    move(1, onA + glm::vec2(5, 0));
    release(1, onA + glm::vec2(5, 0));
    frame();
    a.setActive(true);
    frame();
    EXPECT_EQ(journal(), std::vector<std::string>{"A down 1"});
}

// From {400, 360} the pointer goes to {430, 350}: position is where it is now, delta the movement
// of (30, -10), and pressPosition stays where it went down.
TEST_F(Touches, TheDragCarriesThePositionAndTheMovement) {
    auto* probe = panel("A", onA, {100, 100}).addComponent<DragProbe>();
    press(3, onA);
    frame();
    move(3, onA + glm::vec2(30, -10));
    frame();
    EXPECT_EQ(probe->last.pointerId, 3);
    EXPECT_EQ(probe->last.position, onA + glm::vec2(30, -10));
    EXPECT_EQ(probe->last.delta, glm::vec2(30, -10));
    EXPECT_EQ(probe->last.pressPosition, onA);
    EXPECT_EQ(probe->last.pressed, world.find("/Canvas/A"));
}

struct PressCase {
    const char* name;
    std::function<void(UiTest&)> build;
    bool pressable;
    std::string reason;  // a fragment of the reason
};

void PrintTo(const PressCase& c, std::ostream* out) { *out << c.name; }

class ScriptPresses : public UiTest, public ::testing::WithParamInterface<PressCase> {};

// Looks the target up by its bare name, so each case must create an object called Target. For a
// pressable one it also checks that the reported point really leads there by a hit test.
TEST_P(ScriptPresses, SayWhetherAndWhyNot) {
    GetParam().build(*this);
    SceneObject* target = world.find("Target");
    ASSERT_NE(target, nullptr);
    const PressCheck check = ui.checkPressable(*target);
    EXPECT_EQ(check.pressable, GetParam().pressable) << check.reason;
    // An empty fragment is found in every string, so the pressable cases pass this check without
    // saying anything about the reason.
    EXPECT_NE(check.reason.find(GetParam().reason), std::string::npos) << check.reason;
    if (check.pressable) {
        EXPECT_EQ(check.point, ui.screenPointOf(*target).value());
        SceneObject* reached = pointerTargetOf(ui.hitTest(check.point));  // a label's press reaches its button
        // The parent is accepted for the label case, where the press ends at the button around it.
        EXPECT_TRUE(reached == target || reached == target->parent());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptPresses,
    ::testing::Values(
        PressCase{"AVisibleButton", [](UiTest& fixture) { fixture.button("Target", centre, size); }, true, ""},
        PressCase{"ALabelInsideAButton",
                  [](UiTest& fixture) {
                      Button& b = fixture.button("Play", centre, size);
                      fixture.panel("Target", {100, 50}, {100, 30}, &b.object());
                  },
                  true, ""},
        PressCase{"InsideAHiddenPanel",
                  [](UiTest& fixture) {
                      // The button itself stays active; the reason must name the ancestor that
                      // hides it.
                      SceneObject& menu = fixture.panel("Menu", centre, {600, 400});
                      fixture.button("Target", {300, 200}, size, &menu);
                      menu.setActive(false);
                  },
                  false, "is hidden: /Canvas/Menu is inactive"},
        PressCase{"CoveredByAPanel",
                  [](UiTest& fixture) {
                      // Popup is created later and so lies on top. The reason names both elements
                      // and the point that was tried, the button's middle.
                      fixture.button("Target", centre, size);
                      fixture.panel("Popup", centre, {400, 300});
                  },
                  false, "/Canvas/Target is covered by /Canvas/Popup at (640, 360)"},
        PressCase{"NotInteractable",
                  [](UiTest& fixture) { fixture.button("Target", centre, size).interactable = false; }, false,
                  "is not interactable"},
        PressCase{"OutsideTheWindow", [](UiTest& fixture) { fixture.button("Target", {1500, 360}, size); }, false,
                  "outside the window"},
        PressCase{"NothingThatHandlesPointers", [](UiTest& fixture) { fixture.panel("Target", centre, size); }, false,
                  "does not respond to pointers"},
        PressCase{"NotUnderACanvas",
                  [](UiTest& fixture) { fixture.world.createObject("Target").addComponent<Button>(); }, false,
                  "not under an enabled Canvas"}),
    CaseName{});

}  // namespace
}  // namespace engine::testing

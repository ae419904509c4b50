// Keyboard and gamepad focus: the first key only shows the focus, arrows and the d-pad move it to the nearest
// pressable control that way, Enter and A press it, Escape and B press the topmost back control, a slider steps
// sideways, a held direction repeats, a pointer hides the focus, and the highlight frames the focused control.

#include "UiTestSupport.h"

#include "engine/ui/CancelButton.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusStart.h"
#include "engine/ui/Slider.h"

namespace engine::testing {
namespace {

// Three buttons in a row at the top, one below the middle, a wide one at the bottom, and the highlight last.
class Focus : public UiTest {
public:
    // Positions are centres and y grows upwards. Left spans x 240 to 440, Middle 540 to 740, Right
    // 840 to 1040, Below 560 to 760 and Bottom 190 to 1090. Below is therefore under Middle but
    // beside Left's column, while Bottom lies under the whole row. The expected moves in the tests
    // depend on these overlaps, so shifting a button can change them.
    Focus() {
        left = &button("Left", {340, 600}, {200, 80});
        middle = &button("Middle", {640, 600}, {200, 80});
        right = &button("Right", {940, 600}, {200, 80});
        below = &button("Below", {660, 400}, {200, 80});
        bottom = &button("Bottom", {640, 150}, {900, 80});
        SceneObject& marker = element("Highlight", {0, 0}, {10, 10});
        navigator = canvas->addComponent<FocusNavigator>();
        navigator->highlight = marker.getComponent<RectTransform>();
        // Lets the navigator start before a test sends keys; the first test relies on the
        // highlight being hidden by now.
        frame();
    }

    // Gives an empty name when nothing is focused, so a failed expectation prints text instead of
    // following a null pointer.
    std::string focusedName() const {
        SceneObject* object = navigator->focused.get();
        return object ? object->name() : "";
    }
    bool highlightShown() const { return navigator->highlight->object().activeInHierarchy(); }

    // Borrowed pointers into the scene built above; this class does not delete them. Tests take a
    // control away by deactivating it, which keeps the pointer usable.
    Button* left = nullptr;
    Button* middle = nullptr;
    Button* right = nullptr;
    Button* below = nullptr;
    Button* bottom = nullptr;
    FocusNavigator* navigator = nullptr;
};

TEST_F(Focus, ShowsNothingUntilAKeyIsUsedAndThenStartsAtTheTopLeft) {
    EXPECT_FALSE(highlightShown());
    // Down would lead from Left to Bottom if it moved the focus, so ending on Left proves that the
    // key was used up by showing it.
    key("down");
    EXPECT_TRUE(navigator->showing);
    EXPECT_EQ(focusedName(), "Left") << "the first key only shows the focus";
    EXPECT_TRUE(highlightShown());
    EXPECT_TRUE(journal().empty());
}

struct MoveCase {
    const char* name;
    std::vector<std::string> keys;  // after the first key that shows the focus on Left
    std::string focused;
};
void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class Moves : public Focus, public ::testing::WithParamInterface<MoveCase> {};

// The key before the loop is spent on showing the focus at Left. Without it the first key of each
// case would be swallowed and the result would fall one move short.
TEST_P(Moves, GoToTheNearestControlThatWay) {
    key("right");
    for (const auto& name : GetParam().keys) key(name);
    EXPECT_EQ(focusedName(), GetParam().focused);
}

// Going down from Left picks Bottom, 450 lower, over Below, only 200 lower, because Bottom's span
// of 190 to 1090 covers Left's column and Below starts at 560, past Left's edge at 440. Going up
// from Bottom finds Below first, 250 higher, before the row at 450. A direction with no candidate
// leaves the focus where it is and does not wrap around.
INSTANTIATE_TEST_SUITE_P(
    Keys, Moves,
    ::testing::Values(MoveCase{"RightAlongTheRow", {"right"}, "Middle"},
                      MoveCase{"RightTwice", {"right", "right"}, "Right"},
                      MoveCase{"PastTheEndStays", {"right", "right", "right"}, "Right"},
                      MoveCase{"DownFromTheMiddle", {"right", "down"}, "Below"},
                      MoveCase{"DownFromTheLeftPrefersWhatLiesStraightBelow", {"down"}, "Bottom"},
                      MoveCase{"DownToTheBottom", {"right", "down", "down"}, "Bottom"},
                      MoveCase{"UpFromTheBottom", {"down", "up"}, "Below"},
                      MoveCase{"NothingThatWayWithinReach", {"down", "right"}, "Bottom"},
                      MoveCase{"LeftBack", {"right", "right", "left"}, "Middle"},
                      MoveCase{"UpAtTheTopStays", {"up"}, "Left"}),
    CaseName{});

// One press per key, each on a different button, so the journal shows which key worked: return on
// Left, space on Middle, and the pad's A on Right.
TEST_F(Focus, EnterSpaceAndAPressTheFocusedButton) {
    key("right");  // shows the focus on Left
    key("return");
    key("right");
    key("space");
    key("right");
    pad("a");
    EXPECT_EQ(journal(), (std::vector<std::string>{"Left clicked", "Middle clicked", "Right clicked"}));
}

// The first push only shows the focus on Left; had it moved as well, the focus would be on Bottom
// and the next push could not reach Middle.
TEST_F(Focus, TheDpadMovesLikeTheArrows) {
    pad("dpdown");  // shows
    pad("dpright");
    EXPECT_EQ(focusedName(), "Middle");
    pad("dpdown");
    EXPECT_EQ(focusedName(), "Below");
}

// Cover spans 510 to 810 by 340 to 460 and so hides the whole of Below. With Middle inactive and
// Right not interactable, nothing is left to the right of Left, and the way down leads past Below
// to Bottom. Cover is not pressable and does not take the focus itself.
TEST_F(Focus, HiddenCoveredAndDisabledControlsAreSkipped) {
    middle->object().setActive(false);
    right->interactable = false;
    panel("Cover", {660, 400}, {300, 120});  // over Below
    key("right");
    key("right");
    EXPECT_EQ(focusedName(), "Left");
    key("down");
    EXPECT_EQ(focusedName(), "Bottom");
}

// The second key puts the focus on Middle. Once that is hidden, the next frame moves the focus to
// the control carrying FocusStart, and the highlight stays visible throughout the change.
TEST_F(Focus, AFocusedControlThatGoesAwayHandsTheFocusToTheMarkedStart) {
    key("right");
    key("right");
    below->object().addComponent<FocusStart>();
    middle->object().setActive(false);
    frame();
    EXPECT_EQ(focusedName(), "Below");
    EXPECT_TRUE(highlightShown());
}

// Close is placed relative to the popup's lower left corner: {200, 150} in a 400 by 300 panel is
// its middle, at {640, 360} in the window. Back lies outside the popup and stays uncovered, so
// both controls are pressable and the topmost one decides. Hiding the popup leaves Back as the
// next choice. Neither key needs the focus to be shown first.
TEST_F(Focus, EscapeAndBPressTheTopmostPressableBackControl) {
    Button& back = button("Back", {100, 680}, {120, 60});
    back.object().addComponent<CancelButton>();
    SceneObject& popup = panel("Popup", {640, 360}, {400, 300});
    Button& close = button("Close", {200, 150}, {120, 60}, &popup);
    close.object().addComponent<CancelButton>();
    key("escape");
    EXPECT_EQ(journal(), std::vector<std::string>{"Close clicked"});
    popup.setActive(false);
    pad("b");
    EXPECT_EQ(journal(), (std::vector<std::string>{"Close clicked", "Back clicked"}));
}

// Start looks for a visible FocusStart first and falls back to the CancelButton. The second press
// reaches Right although the back control is still there, and no key has shown the focus
// beforehand.
TEST_F(Focus, StartPressesTheMarkedMainControlElseTheBackControl) {
    below->object().addComponent<CancelButton>();
    pad("start");
    EXPECT_EQ(journal(), std::vector<std::string>{"Below clicked"}) << "no main control: the way back";
    right->object().addComponent<FocusStart>();
    pad("start");
    EXPECT_EQ(journal(), (std::vector<std::string>{"Below clicked", "Right clicked"}));
}

// A main control marked to press on the first key takes it at once; any other first key only shows the focus.
struct FirstKeyCase {
    const char* name;
    bool pressOnFirstKey;
    // Chooses the gamepad helper over the keyboard one; the key names below belong to that device.
    bool pad;
    const char* key;
    bool pressed;
};
void PrintTo(const FirstKeyCase& c, std::ostream* out) { *out << c.name; }

class FirstKey : public Focus, public ::testing::WithParamInterface<FirstKeyCase> {};

// The focus lands on Middle in every case, pressed or not, because a marked start takes precedence
// over the top left control that an unmarked scene would begin with.
TEST_P(FirstKey, PressesAtOnceOnlyWhereTheMainControlAsksForIt) {
    const FirstKeyCase& c = GetParam();
    middle->object().addComponent<FocusStart>()->pressOnFirstKey = c.pressOnFirstKey;
    c.pad ? pad(c.key) : key(c.key);
    EXPECT_EQ(journal(), c.pressed ? std::vector<std::string>{"Middle clicked"} : std::vector<std::string>{});
    EXPECT_TRUE(navigator->showing);
    EXPECT_EQ(focusedName(), "Middle");
}

// The mark matters only for keys that press: return, space and the pad's A click Middle at once,
// while an arrow merely shows the focus. Without the mark the same pressing keys only show it too.
INSTANTIATE_TEST_SUITE_P(Keys, FirstKey,
                         ::testing::Values(FirstKeyCase{"MarkedReturn", true, false, "return", true},
                                           FirstKeyCase{"MarkedSpace", true, false, "space", true},
                                           FirstKeyCase{"MarkedPadA", true, true, "a", true},
                                           FirstKeyCase{"MarkedArrowOnlyShows", true, false, "down", false},
                                           FirstKeyCase{"UnmarkedReturnOnlyShows", false, false, "return", false},
                                           FirstKeyCase{"UnmarkedPadAOnlyShows", false, true, "a", false}),
                         CaseName{});

// In a level the objective panel's start takes the first key; play follows, and the next panel to open (the
// level's end, with a jump still being tapped) must not be pressed by that tap.
TEST_F(Focus, APanelOpeningAfterPlayOnlyShowsItsFocusOnTheFirstKey) {
    navigator->onlyOnPanels = true;
    middle->object().addComponent<FocusStart>()->pressOnFirstKey = true;
    // The key shows the focus and presses Middle in one go, because the start is marked for it.
    key("return");
    ASSERT_EQ(journal(), std::vector<std::string>{"Middle clicked"});
    middle->object().setActive(false);  // the start panel closed: play
    // With Middle hidden no marked start is on screen, so the tap is ignored and must not bring up
    // the highlight.
    key("space");
    EXPECT_FALSE(highlightShown());
    // This start keeps the default of pressOnFirstKey. The test depends on that default being off,
    // since the following tap may only show the focus.
    right->object().addComponent<FocusStart>();  // the next panel opens
    key("space");
    EXPECT_EQ(journal(), std::vector<std::string>{"Middle clicked"}) << "the tap only shows the focus";
    EXPECT_EQ(focusedName(), "Right");
    EXPECT_TRUE(highlightShown());
    // The focus is visible now, so the same key presses Right.
    key("space");
    EXPECT_EQ(journal(), (std::vector<std::string>{"Middle clicked", "Right clicked"}));
}

// With onlyOnPanels and no marked main control on screen (play), only Escape and Start reach the interface.
struct QuietKeyCase {
    bool pad;
    const char* name;
    const char* pressed;  // the button pressed, "" for none
};
class QuietWithoutPanel : public Focus, public ::testing::WithParamInterface<QuietKeyCase> {};

// Left is the way back here. Escape and the pad's Start press it, but B does not, although B works
// as a back key when onlyOnPanels is off. For the keys that do nothing the highlight must stay
// hidden as well, which shows that they were ignored and not used up as a first key.
TEST_P(QuietWithoutPanel, OnlyEscapeAndStartAct) {
    navigator->onlyOnPanels = true;
    left->object().addComponent<CancelButton>();
    const QuietKeyCase& c = GetParam();
    c.pad ? pad(c.name) : key(c.name);
    // Copied into a string so that it can be tested for emptiness and joined with the suffix.
    const std::string expected = c.pressed;
    EXPECT_EQ(journal(), expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected + " clicked"});
    if (expected.empty()) {
        EXPECT_FALSE(highlightShown());
    }
}

// No name generator is passed, so the cases are numbered from 0 in this order; inserting one in
// the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Keys, QuietWithoutPanel,
                         ::testing::Values(QuietKeyCase{false, "escape", "Left"}, QuietKeyCase{true, "start", "Left"},
                                           QuietKeyCase{true, "b", ""}, QuietKeyCase{true, "a", ""},
                                           QuietKeyCase{false, "return", ""}, QuietKeyCase{false, "space", ""},
                                           QuietKeyCase{false, "right", ""}, QuietKeyCase{true, "dpdown", ""}));

// The first key shows the focus on the marked Middle and the second moves it to Right. No
// CancelButton exists, so B presses nothing, and A then presses Right: one entry in the journal.
TEST_F(Focus, OnlyOnPanelsNavigatesNormallyWhileAPanelIsUp) {
    navigator->onlyOnPanels = true;
    middle->object().addComponent<FocusStart>();
    key("right");
    key("right");
    EXPECT_EQ(focusedName(), "Right");
    pad("b");
    pad("a");
    EXPECT_EQ(journal(), std::vector<std::string>{"Right clicked"});
}

TEST_F(Focus, APointerGoingDownHidesTheFocus) {
    key("right");
    EXPECT_TRUE(highlightShown());
    // The point lies within Bottom, so this one tap has to hide the focus and still click as
    // usual.
    tap({640, 150});
    EXPECT_FALSE(navigator->showing);
    EXPECT_FALSE(highlightShown());
    EXPECT_EQ(journal(), std::vector<std::string>{"Bottom clicked"});
}

// Middle covers 540 to 740 by 560 to 640, so with a padding of 6 the highlight must grow from its
// initial 10 by 10 to 534 to 746 by 554 to 646.
TEST_F(Focus, TheHighlightFramesTheFocusedControlWithItsPadding) {
    navigator->padding = 6.0f;
    key("right");
    key("right");
    const WindowRect marked = navigator->highlight->windowRect();
    const WindowRect target = middle->getComponent<RectTransform>()->windowRect();
    EXPECT_NEAR(marked.min.x, target.min.x - 6.0f, 0.01f);
    EXPECT_NEAR(marked.min.y, target.min.y - 6.0f, 0.01f);
    EXPECT_NEAR(marked.max.x, target.max.x + 6.0f, 0.01f);
    EXPECT_NEAR(marked.max.y, target.max.y + 6.0f, 0.01f);
}

TEST_F(Focus, AHeldDirectionRepeatsAfterTheDelay) {
    navigator->repeatDelay = 0.4f;
    navigator->repeatInterval = 0.1f;
    key("right");  // shows the focus on Left
    // Pressed straight through the input, so the key stays down over the following frames until
    // keyUp.
    world.input().keyDown("right");
    frame();
    EXPECT_EQ(focusedName(), "Middle");
    for (int i = 0; i < 20; ++i) frame();  // 0.33 s: not yet
    EXPECT_EQ(focusedName(), "Middle");
    // That makes 26 frames, about 0.43 s: past the delay of 0.4 s but short of 0.5 s, when a
    // second repeat would be due.
    for (int i = 0; i < 6; ++i) frame();
    EXPECT_EQ(focusedName(), "Right");
    world.input().keyUp("right");
    frame();
}

// A push counts once, however many frames it lasts before the repeat delay, so two frames at {0.9,
// 0.1} move one step, with the larger axis giving the direction. The stick has to return to the
// centre before the next push counts as new. A negative y means down.
TEST_F(Focus, TheStickMovesOncePerPushAndRepeatsWhileHeld) {
    navigator->repeatDelay = 0.4f;
    navigator->repeatInterval = 0.1f;
    key("right");
    world.input().gamepad(0).leftStick = {0.9f, 0.1f};
    frame();
    frame();
    EXPECT_EQ(focusedName(), "Middle");
    world.input().gamepad(0).leftStick = {0.0f, 0.0f};
    frame();
    world.input().gamepad(0).leftStick = {0.0f, -0.8f};
    frame();
    EXPECT_EQ(focusedName(), "Below");
}

// The slider is the one control on the canvas, so left and right have no neighbour to go to and
// can only act on its value.
class SliderFocus : public UiTest {
public:
    SliderFocus() {
        SceneObject& object = panel("Volume", {640, 360}, {400, 40});
        slider = object.addComponent<Slider>();
        slider->setValue(0.5f);
        navigator = canvas->addComponent<FocusNavigator>();
        frame();
    }
    Slider* slider = nullptr;
    FocusNavigator* navigator = nullptr;
};

// The first key just shows the focus and leaves 0.5 alone. One step right gives 0.55, and three
// steps left give 0.4. The comparison allows for rounding because the steps add up in floating
// point. The focus must not leave the slider meanwhile.
TEST_F(SliderFocus, LeftAndRightStepTheValueByTheStep) {
    navigator->sliderStep = 0.05f;
    key("right");  // shows
    key("right");
    EXPECT_NEAR(slider->value(), 0.55f, 1e-5f);
    key("left");
    key("left");
    key("left");
    EXPECT_NEAR(slider->value(), 0.4f, 1e-5f);
    EXPECT_EQ(navigator->focused.get(), &slider->object());
}

}  // namespace
}  // namespace engine::testing

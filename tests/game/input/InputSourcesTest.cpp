// The keyboard and joypad sources when the InputManager's inputType chooses them: what each frame raises, when
// they run at all, and the defend guard they hold.

#include "InputTestSupport.h"

#include <algorithm>

namespace game::testing {
namespace {

// The order of the entries matters to the tests: actions raised in one frame are expected in the
// order of these bindings.
std::vector<InputControl> keyboardBindings() {
    return {{"Left", INPUTTYPE::KEYBOARD, "left"},   {"Right", INPUTTYPE::KEYBOARD, "right"},
            {"Up", INPUTTYPE::KEYBOARD, "up"},       {"Down", INPUTTYPE::KEYBOARD, "down"},
            {"Punch", INPUTTYPE::KEYBOARD, "j"},     {"Defend", INPUTTYPE::KEYBOARD, "o"}};
}

// Defend is bound twice, to show that either button holds the guard, and MEGACOMBO sits on a
// trigger to cover the analogue path.
std::vector<InputControl> joypadBindings() {
    return {{"Punch", INPUTTYPE::JOYPAD, "x"},
            {"MEGACOMBO", INPUTTYPE::JOYPAD, "righttrigger"},
            {"Defend", INPUTTYPE::JOYPAD, "leftshoulder"},
            {"Defend", INPUTTYPE::JOYPAD, "b"}};
}

class SourceTest : public InputTest {
public:
    // The fixture's manager with bindings, started, then switched to `type`.
    void choose(INPUTTYPE type, bool acceptKeyboardAndJoypad = false) {
        manager->keyBoardControls = keyboardBindings();
        manager->joypadControls = joypadBindings();
        manager->acceptKeyboardAndJoypad = acceptKeyboardAndJoypad;
        frame();  // start: back on the touch screen
        // The type is assigned after the first frame because the manager's start would overwrite
        // an earlier choice.
        manager->inputType = type;
    }
    // Returns the world's own state by reference, so changes made through it are what the next
    // frame reads.
    engine::GamepadState& pad() { return world.input().gamepad(0); }
    // Fills both the lasting state and this frame's change. The button then stays held over later
    // frames until padUp, without raising a second press.
    void padDown(const std::string& button) {
        pad().held.push_back(button);
        pad().wentDown.push_back(button);
    }
    // Ends the hold and records the release as this frame's change. Every entry with that name is
    // erased, so a button pushed twice does not remain held.
    void padUp(const std::string& button) {
        std::erase(pad().held, button);
        pad().wentUp.push_back(button);
    }
};

// One frame of keys: pressed and let go before it, what it must raise.
struct KeyFrame {
    std::vector<std::string> down;
    std::vector<std::string> up;
    // The length of this frame in game time, which the double tap cases use to space their taps.
    double seconds;
    std::vector<HeardAction> actions;
    glm::vec2 dir;
    bool doubleTap;
};

struct KeyboardCase {
    const char* name;
    std::vector<KeyFrame> frames;
};

void PrintTo(const KeyboardCase& c, std::ostream* out) { *out << c.name; }

class ChosenKeyboard : public SourceTest, public ::testing::WithParamInterface<KeyboardCase> {};

// A chosen keyboard sends exactly one direction in each frame, including (0, 0) while nothing is
// held. As a guest it would fall silent after one zero.
TEST_P(ChosenKeyboard, RaisesActionsAndOneDirectionEveryFrame) {
    choose(INPUTTYPE::KEYBOARD);
    listen();
    advance(1.0);  // well past any earlier tap
    forget();
    int index = 0;
    // The keys are not reset between steps, so a key from an earlier step stays down until a later
    // one lists it under up.
    for (const KeyFrame& f : GetParam().frames) {
        SCOPED_TRACE("frame " + std::to_string(index++));
        for (const auto& key : f.down) world.input().keyDown(key);
        for (const auto& key : f.up) world.input().keyUp(key);
        frame(f.seconds);
        EXPECT_EQ(actions, f.actions);
        ASSERT_EQ(directions.size(), 1u);
        EXPECT_EQ(directions[0].dir, f.dir);
        EXPECT_EQ(directions[0].doubleTapActive, f.doubleTap);
        forget();
    }
}

constexpr double Frame = 1.0 / 60.0;
const HeardAction LeftPress{"Left", BUTTONSTATE::PRESS};
const HeardAction LeftRelease{"Left", BUTTONSTATE::RELEASE};

// Directions are summed without scaling, so Right and Up give (1, 1). In that case's second frame
// Up's release comes before Down's press, following the bindings and not the order of the key
// calls. The second Left comes about 0.1 + 0.017 = 0.117 s after the first in the double tap case
// and 0.317 s after it in the slow one. The flag lasts for the frame of the press and is gone
// while the key is held.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChosenKeyboard,
    ::testing::Values(
        KeyboardCase{"HeldLeftEveryFrameThenZero",
                     {{{"left"}, {}, Frame, {LeftPress}, {-1, 0}, false},
                      {{}, {}, Frame, {}, {-1, 0}, false},
                      {{}, {"left"}, Frame, {LeftRelease}, {0, 0}, false},
                      {{}, {}, Frame, {}, {0, 0}, false}}},
        KeyboardCase{"TwoDirectionsAtOnceAreNotScaledDown",
                     {{{"right", "up"}, {}, Frame, {{"Right", BUTTONSTATE::PRESS}, {"Up", BUTTONSTATE::PRESS}},
                       {1, 1}, false},
                      {{"down"}, {"up"}, Frame, {{"Up", BUTTONSTATE::RELEASE}, {"Down", BUTTONSTATE::PRESS}},
                       {1, -1}, false}}},
        KeyboardCase{"DoubleTapWithinTheSpeed",
                     {{{"left"}, {}, 0.1, {LeftPress}, {-1, 0}, false},
                      {{}, {"left"}, 0.1, {LeftRelease}, {0, 0}, false},
                      {{"left"}, {}, Frame, {LeftPress}, {-1, 0}, true},
                      {{}, {}, Frame, {}, {-1, 0}, false}}},
        KeyboardCase{"SlowSecondTapIsNoDoubleTap",
                     {{{"left"}, {}, 0.1, {LeftPress}, {-1, 0}, false},
                      {{}, {"left"}, 0.3, {LeftRelease}, {0, 0}, false},
                      {{"left"}, {}, Frame, {LeftPress}, {-1, 0}, false}}},
        KeyboardCase{"ActionKeysRaiseTheirActions",
                     {{{"j"}, {}, Frame, {{"Punch", BUTTONSTATE::PRESS}}, {0, 0}, false},
                      {{}, {"j"}, Frame, {{"Punch", BUTTONSTATE::RELEASE}}, {0, 0}, false}}}),
    CaseName{});

TEST_F(SourceTest, ChosenKeyboardHoldsTheGuardWithItsDefendKey) {
    choose(INPUTTYPE::KEYBOARD);
    listenToActions();
    world.input().keyDown("o");
    frame();
    EXPECT_TRUE(InputManager::defendKeyDown);
    world.input().keyUp("o");
    frame();
    EXPECT_FALSE(InputManager::defendKeyDown);
    // Touch raises the guard while the keyboard's defend key is up, and the next frame lowers it
    // again. A guest would have left it alone.
    manager->OnTouchScreenInputEvent("Defend", BUTTONSTATE::PRESS);
    frame();
    EXPECT_FALSE(InputManager::defendKeyDown) << "a chosen keyboard sets the guard from its key every frame";
}

// Only directions are listened to here. The keyboard source does not run without a listener for
// actions, so even its directions are missing although the key is held.
TEST_F(SourceTest, ChosenKeyboardIsSilentWithoutActionListeners) {
    choose(INPUTTYPE::KEYBOARD);
    listenToDirections();
    world.input().keyDown("left");
    frames(3);
    EXPECT_TRUE(directions.empty());
}

struct JoypadFrame {
    glm::vec2 stick;
    std::vector<std::string> down;
    std::vector<std::string> up;
    float rightTrigger;
    std::vector<HeardAction> actions;
    glm::vec2 dir;
};

struct JoypadCase {
    const char* name;
    std::vector<JoypadFrame> frames;
};

void PrintTo(const JoypadCase& c, std::ostream* out) { *out << c.name; }

class ChosenJoypad : public SourceTest, public ::testing::WithParamInterface<JoypadCase> {};

// The joypad also sends one direction per frame, but always scaled to full length and never
// flagged as a double tap.
TEST_P(ChosenJoypad, RaisesPressesAndTheNormalisedStickEveryFrame) {
    choose(INPUTTYPE::JOYPAD);
    listen();
    int index = 0;
    for (const JoypadFrame& f : GetParam().frames) {
        SCOPED_TRACE("frame " + std::to_string(index++));
        // The stick and trigger are levels and are set anew for each step, while a button stays
        // held until a step lists it under up.
        pad().leftStick = f.stick;
        pad().rightTrigger = f.rightTrigger;
        for (const auto& button : f.down) padDown(button);
        for (const auto& button : f.up) padUp(button);
        frame();
        EXPECT_EQ(actions, f.actions);
        ASSERT_EQ(directions.size(), 1u);
        EXPECT_NEAR(directions[0].dir.x, f.dir.x, 1e-5f);
        EXPECT_NEAR(directions[0].dir.y, f.dir.y, 1e-5f);
        EXPECT_FALSE(directions[0].doubleTapActive);
        forget();
    }
}

// Both components of a unit vector at 45 degrees, 1 / sqrt(2).
const float Diagonal = 0.70710678f;

// In the last frame of TheDpadSteersToo, dpup is still held and adds to the stick's (1, 0), and
// the sum (1, 1) is scaled to the diagonal. The trigger presses at 0.8, stays quiet at 1.0, and
// must fall back to 0.1 before 0.9 can press again. Unlike keys, buttons and triggers raise no
// release.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChosenJoypad,
    ::testing::Values(
        JoypadCase{"AnyDeflectionIsFullLength",
                   {{{0.3f, 0}, {}, {}, 0, {}, {1, 0}},
                    {{0.3f, -0.3f}, {}, {}, 0, {}, {Diagonal, -Diagonal}},
                    {{0, 0}, {}, {}, 0, {}, {0, 0}}}},
        JoypadCase{"TheDpadSteersToo",
                   {{{0, 0}, {"dpleft"}, {}, 0, {}, {-1, 0}},
                    {{0, 0}, {"dpup"}, {"dpleft"}, 0, {}, {0, 1}},
                    {{1, 0}, {}, {}, 0, {}, {Diagonal, Diagonal}}}},
        JoypadCase{"AButtonPressesOnceAndReleasesSilently",
                   {{{0, 0}, {"x"}, {}, 0, {{"Punch", BUTTONSTATE::PRESS}}, {0, 0}},
                    {{0, 0}, {}, {}, 0, {}, {0, 0}},
                    {{0, 0}, {}, {"x"}, 0, {}, {0, 0}}}},
        JoypadCase{"ATriggerPressesOncePastHalfTravel",
                   {{{0, 0}, {}, {}, 0.4f, {}, {0, 0}},
                    {{0, 0}, {}, {}, 0.8f, {{"MEGACOMBO", BUTTONSTATE::PRESS}}, {0, 0}},
                    {{0, 0}, {}, {}, 1.0f, {}, {0, 0}},
                    {{0, 0}, {}, {}, 0.1f, {}, {0, 0}},
                    {{0, 0}, {}, {}, 0.9f, {{"MEGACOMBO", BUTTONSTATE::PRESS}}, {0, 0}}}}),
    CaseName{});

// Two buttons share the guard, so it must follow whether any of them is held. Reacting to b's
// release alone would drop it while leftshoulder is still down.
TEST_F(SourceTest, EitherJoypadDefendButtonHoldsTheGuard) {
    choose(INPUTTYPE::JOYPAD);
    listenToActions();
    padDown("leftshoulder");
    frame();
    EXPECT_TRUE(InputManager::defendKeyDown);
    padDown("b");
    frame();
    padUp("b");
    frame();
    EXPECT_TRUE(InputManager::defendKeyDown) << "letting go of one defend button while the other is held";
    padUp("leftshoulder");
    frame();
    EXPECT_FALSE(InputManager::defendKeyDown);
}

struct SelectionCase {
    const char* name;
    INPUTTYPE type;
    bool acceptKeyboardAndJoypad;
    bool keyboardHeard;
    bool joypadHeard;
};

void PrintTo(const SelectionCase& c, std::ostream* out) { *out << c.name; }

class SourceSelection : public SourceTest, public ::testing::WithParamInterface<SelectionCase> {};

// Both devices press Punch in the same frame, so the number of presses tells how many sources ran:
// 0, 1 or 2. It cannot tell which one, and the release settles that, since only the keyboard
// raises releases.
TEST_P(SourceSelection, RunsTheChosenSourceAndTheGuestsItAccepts) {
    const SelectionCase& c = GetParam();
    choose(c.type, c.acceptKeyboardAndJoypad);
    listenToActions();
    world.input().keyDown("j");
    padDown("x");
    frame();
    const auto heard = [&](const std::string& action) {
        return std::count(actions.begin(), actions.end(), HeardAction{action, BUTTONSTATE::PRESS});
    };
    EXPECT_EQ(heard("Punch"), (c.keyboardHeard ? 1 : 0) + (c.joypadHeard ? 1 : 0));
    // The pad's x stays held, and the record is not cleared. The second count therefore looks for
    // releases only and is not disturbed by the earlier presses.
    world.input().keyUp("j");
    frame();
    EXPECT_EQ(std::count(actions.begin(), actions.end(), HeardAction{"Punch", BUTTONSTATE::RELEASE}),
              c.keyboardHeard ? 1 : 0);
}

// The flag adds the sources that are not chosen. A chosen source that is also accepted as a guest
// still runs once, so KeyboardWithGuest expects two presses in all and not three.
INSTANTIATE_TEST_SUITE_P(Cases, SourceSelection,
                         ::testing::Values(SelectionCase{"TouchOnly", INPUTTYPE::TOUCHSCREEN, false, false, false},
                                           SelectionCase{"Keyboard", INPUTTYPE::KEYBOARD, false, true, false},
                                           SelectionCase{"Joypad", INPUTTYPE::JOYPAD, false, false, true},
                                           SelectionCase{"TouchWithGuests", INPUTTYPE::TOUCHSCREEN, true, true, true},
                                           SelectionCase{"KeyboardWithGuest", INPUTTYPE::KEYBOARD, true, true, true},
                                           SelectionCase{"JoypadWithGuest", INPUTTYPE::JOYPAD, true, true, true}),
                         CaseName{});

}  // namespace
}  // namespace game::testing

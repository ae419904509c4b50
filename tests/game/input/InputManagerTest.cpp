// The InputManager's entry points: the touch screen's action and joystick events, the double tap, the source it
// starts on, and bindings that can never fire.

#include "InputTestSupport.h"

namespace game::testing {
namespace {

// The guard is given before and after the event, so a row can demand either a change or that the
// value is left alone.
struct TouchActionCase {
    const char* name;
    std::string action;
    BUTTONSTATE state;
    bool defendBefore;
    bool defendAfter;
};

void PrintTo(const TouchActionCase& c, std::ostream* out) { *out << c.name; }

class TouchAction : public InputTest, public ::testing::WithParamInterface<TouchActionCase> {};

TEST_P(TouchAction, IsRaisedAndOnlyDefendMovesTheGuard) {
    const TouchActionCase& c = GetParam();
    listen();
    // The guard is static, so each case sets its own starting value and does not rely on what came
    // before.
    InputManager::defendKeyDown = c.defendBefore;
    manager->OnTouchScreenInputEvent(c.action, c.state);
    EXPECT_EQ(actions, (std::vector<HeardAction>{{c.action, c.state}}));
    EXPECT_EQ(InputManager::defendKeyDown, c.defendAfter);
}

// The Punch rows start from the value that a Defend event of the same kind would change: a press
// with the guard up, a release with it down. In both the guard must stay as it was.
INSTANTIATE_TEST_SUITE_P(Cases, TouchAction,
                         ::testing::Values(TouchActionCase{"DefendPressRaisesTheGuard", "Defend", BUTTONSTATE::PRESS,
                                                           false, true},
                                           TouchActionCase{"DefendReleaseLowersIt", "Defend", BUTTONSTATE::RELEASE,
                                                           true, false},
                                           TouchActionCase{"PunchLeavesItRaised", "Punch", BUTTONSTATE::PRESS, true,
                                                           true},
                                           TouchActionCase{"PunchReleaseLeavesItLowered", "Punch",
                                                           BUTTONSTATE::RELEASE, false, false}),
                         CaseName{});

// No listener is registered here, so the guard must be set by the manager itself and not as a
// result of somebody hearing the event.
TEST_F(InputTest, TouchDefendSetsTheGuardEvenWithoutListeners) {
    manager->OnTouchScreenInputEvent("Defend", BUTTONSTATE::PRESS);
    EXPECT_TRUE(InputManager::defendKeyDown);
}

struct JoystickCase {
    const char* name;
    glm::vec2 in;
    glm::vec2 out;
};

void PrintTo(const JoystickCase& c, std::ostream* out) { *out << c.name; }

class JoystickDirection : public InputTest, public ::testing::WithParamInterface<JoystickCase> {};

// The joystick's vector is scaled to length 1 whatever its size: (30, 40) has length 50 and
// becomes (0.6, 0.8). Even 0.01 is stretched to a full 1, so there is no dead zone at this point,
// and a zero vector stays zero instead of being divided by its length.
TEST_P(JoystickDirection, IsSentAtFullLengthWithoutDoubleTap) {
    listenToDirections();
    manager->OnTouchScreenJoystickEvent(GetParam().in);
    ASSERT_EQ(directions.size(), 1u);
    EXPECT_NEAR(directions[0].dir.x, GetParam().out.x, 1e-6f);
    EXPECT_NEAR(directions[0].dir.y, GetParam().out.y, 1e-6f);
    EXPECT_FALSE(directions[0].doubleTapActive);
}

INSTANTIATE_TEST_SUITE_P(Cases, JoystickDirection,
                         ::testing::Values(JoystickCase{"Long", {30.0f, 40.0f}, {0.6f, 0.8f}},
                                           JoystickCase{"Tiny", {0.0f, -0.01f}, {0.0f, -1.0f}},
                                           JoystickCase{"Zero", {0.0f, 0.0f}, {0.0f, 0.0f}}),
                         CaseName{});

// One call of DetectDoubleTap: the time let pass before it, the action passed in and the answer
// expected back.
struct TapStep {
    double secondsBefore;  // game time that passes before this tap
    std::string action;
    bool doubleTap;
};

struct DoubleTapCase {
    const char* name;
    std::vector<TapStep> taps;
};

void PrintTo(const DoubleTapCase& c, std::ostream* out) { *out << c.name; }

class DoubleTap : public InputTest, public ::testing::WithParamInterface<DoubleTapCase> {};

// Whatever the answer, each tap becomes the new reference: its action and time are stored and the
// next tap is compared with them. That is why both fields are checked after every step.
TEST_P(DoubleTap, CountsOnlyTheSameActionWithinTheSpeed) {
    // The window is fixed here so that the gaps in the table, such as 0.25 and 0.32, fall on a
    // known side of it.
    manager->doubleTapSpeed = 0.3f;
    for (const TapStep& tap : GetParam().taps) {
        advance(tap.secondsBefore);
        EXPECT_EQ(manager->DetectDoubleTap(tap.action), tap.doubleTap) << tap.action << " at " << world.time().time();
        EXPECT_EQ(manager->lastInputAction, tap.action);
        EXPECT_FLOAT_EQ(manager->lastInputTime, static_cast<float>(world.time().time()));
    }
}

// In EachTapRestartsTheWindow the third tap comes 0.5 s after the first but only 0.25 s after the
// second, so it counts. In AnInterveningActionBreaksTheChain the two Left taps are 0.2 s apart,
// inside the window, yet Punch has replaced the stored action between them.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleTap,
    ::testing::Values(DoubleTapCase{"SecondTapInTime", {{1.0, "Left", false}, {0.2, "Left", true}}},
                      DoubleTapCase{"SecondTapTooLate", {{1.0, "Left", false}, {0.32, "Left", false}}},
                      DoubleTapCase{"AnotherAction", {{1.0, "Left", false}, {0.1, "Right", false}}},
                      DoubleTapCase{"EachTapRestartsTheWindow",
                                    {{1.0, "Left", false}, {0.25, "Left", true}, {0.25, "Left", true}}},
                      DoubleTapCase{"AnInterveningActionBreaksTheChain",
                                    {{1.0, "Left", false}, {0.1, "Punch", false}, {0.1, "Left", false}}}),
    CaseName{});

// The content asks for the keyboard, but the manager's start puts the source back to the touch
// screen. Code that wants another source must therefore set it after the first frame, not in the
// content.
TEST_F(InputTest, StartsOnTheTouchScreenWhateverTheContentSays) {
    InputManager& fromContent = spawnManager([](InputManager& m) { m.inputType = INPUTTYPE::KEYBOARD; });
    frame();
    EXPECT_EQ(fromContent.inputType, INPUTTYPE::TOUCHSCREEN);
}

// Each list begins with a valid binding that must not be reported, followed by two faulty ones.
// The errors come in list order, keyboard before joypad, and their indices count from 0.
TEST_F(InputTest, BindingsThatCanNeverFireAreReported) {
    spawnManager([](InputManager& m) {
        m.keyBoardControls = {{"Punch", INPUTTYPE::KEYBOARD, "j"},
                              {"Kick", INPUTTYPE::KEYBOARD, "K"},
                              {"", INPUTTYPE::KEYBOARD, "l"}};
        m.joypadControls = {{"Punch", INPUTTYPE::JOYPAD, "x"},
                            {"Kick", INPUTTYPE::JOYPAD, "triangle"},
                            {"Jump", INPUTTYPE::JOYPAD, ""}};
    });
    // Stops the test on a wrong count, because the lines below index the four messages directly.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("keyBoardControls[1] names \"K\"; key names are lower case"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("keyBoardControls[2] has no Action"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("joypadControls[1] names \"triangle\""), std::string::npos) << errors[2];
    EXPECT_NE(errors[3].find("joypadControls[2] has no key"), std::string::npos) << errors[3];
    // The message also carries the object's path, so the faulty manager can be found in its scene.
    EXPECT_NE(errors[0].find("/InputManager"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace game::testing

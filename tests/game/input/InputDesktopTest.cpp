// Desktop play: the keyboard and joypad as guests beside the touch screen (quiet while idle, last word in the
// frame), and the shipped bindings of content/prototypes/InputManager.json.

#include "InputTestSupport.h"

#include "engine/core/Resources.h"
#include "game/GameTypes.h"

namespace game::testing {
namespace {

// The manager stays on the touch screen while it also accepts keyboard and joypad. Defend is bound
// on both devices, so the guard can be tested from either one.
class GuestTest : public InputTest {
public:
    GuestTest() {
        manager->acceptKeyboardAndJoypad = true;
        manager->keyBoardControls = {{"Left", INPUTTYPE::KEYBOARD, "left"}, {"Defend", INPUTTYPE::KEYBOARD, "o"}};
        manager->joypadControls = {{"Defend", INPUTTYPE::JOYPAD, "leftshoulder"}};
        // The manager starts with these bindings before listening begins, so the recorded events
        // belong to the tests themselves.
        frame();
        listen();
    }
};

// The default depends on the build: a freshly made manager refuses the guests on Android and
// accepts them elsewhere. Accepting them does not change the chosen source, which remains the
// touch screen.
TEST_F(GuestTest, DesktopBuildsAcceptKeyboardAndJoypadByDefault) {
#if defined(__ANDROID__)
    EXPECT_FALSE(InputManager{}.acceptKeyboardAndJoypad);
#else
    EXPECT_TRUE(InputManager{}.acceptKeyboardAndJoypad);
#endif
    EXPECT_EQ(manager->inputType, INPUTTYPE::TOUCHSCREEN);
}

// A held key sends its direction every frame, so two frames give two entries. After the release,
// three frames give a single zero: it stops the fighter once and then leaves the direction to the
// touch screen.
TEST_F(GuestTest, IdleGuestsSendNothingAndALetGoKeySendsOneZero) {
    frames(3);
    EXPECT_TRUE(directions.empty());
    world.input().keyDown("left");
    frames(2);
    ASSERT_EQ(directions.size(), 2u);
    EXPECT_EQ(directions[1].dir, glm::vec2(-1, 0));
    // Drops what has been recorded, so the counts below cover only the frames after the release.
    forget();
    world.input().keyUp("left");
    frames(3);
    ASSERT_EQ(directions.size(), 1u);
    EXPECT_EQ(directions[0].dir, glm::vec2(0, 0));
    EXPECT_EQ(actions, (std::vector<HeardAction>{{"Left", BUTTONSTATE::RELEASE}}));
}

// The stick follows the same pattern as a key. Its half deflection of 0.5 is sent as a full-length
// (0, 1), and its return to the centre gives one zero over three frames.
TEST_F(GuestTest, AHeldStickSendsEveryFrameAndItsReturnOneZero) {
    world.input().gamepad(0).leftStick = {0.0f, 0.5f};
    frames(2);
    ASSERT_EQ(directions.size(), 2u);
    EXPECT_EQ(directions[1].dir, glm::vec2(0, 1));
    forget();
    world.input().gamepad(0).leftStick = {0.0f, 0.0f};
    frames(3);
    ASSERT_EQ(directions.size(), 1u);
    EXPECT_EQ(directions[0].dir, glm::vec2(0, 0));
}

// The touch screen raises the guard, and three idle frames must not lower it. A guest takes part
// only through its own defend key: pressing it keeps the guard up, and letting it go lowers the
// guard even though touch raised it first.
TEST_F(GuestTest, IdleGuestsLeaveTheTouchGuardAlone) {
    manager->OnTouchScreenInputEvent("Defend", BUTTONSTATE::PRESS);
    frames(3);
    EXPECT_TRUE(InputManager::defendKeyDown);
    world.input().keyDown("o");
    frame();
    EXPECT_TRUE(InputManager::defendKeyDown);
    world.input().keyUp("o");
    frame();
    EXPECT_FALSE(InputManager::defendKeyDown) << "the guest's own defend key going up lowers the guard";
    // Only the held list is filled, without a wentDown entry, so the guard follows the button's
    // held state and not the moment of the press.
    world.input().gamepad(0).held.push_back("leftshoulder");
    frame();
    EXPECT_TRUE(InputManager::defendKeyDown);
}

TEST_F(GuestTest, AnIdleGuestDoesNotStopAJoystickHeldStill) {
    UIJoystick& stick = joystick({200.0f, 200.0f});
    frame();
    // The finger lands 30 to the right of the joystick's position, which comes out as the unit
    // direction (1, 0).
    press(1, {230.0f, 200.0f});
    frames(5);
    // A finger held still sends one direction in five frames. A zero from an idle guest would show
    // up here as a second entry and would stop the fighter.
    ASSERT_EQ(directions.size(), 1u);
    EXPECT_EQ(directions[0].dir, glm::vec2(1, 0));
    EXPECT_FALSE(stick.returnToStartPos);
}

TEST_F(GuestTest, AHeldKeyHasTheLastWordOverTheKnobGoingHome) {
    UIJoystick& stick = joystick({200.0f, 200.0f});
    frame();
    press(1, {230.0f, 200.0f});
    frame();
    release(1, {230.0f, 200.0f});
    // The key goes down together with the finger's release, so the knob's way home and the held
    // key compete from the first frame on.
    world.input().keyDown("left");
    for (int i = 0; i < 10; ++i) {
        // Clearing on each pass makes the count of two apply to a single frame. The order matters
        // because a listener that keeps the latest direction must end the frame with the key's.
        forget();
        frame();
        ASSERT_EQ(directions.size(), 2u);
        EXPECT_EQ(directions[0].dir, glm::vec2(0, 0)) << "the knob going home";
        EXPECT_EQ(directions[1].dir, glm::vec2(-1, 0)) << "the key, last";
    }
    // The knob is still on its way after ten frames, so the competition lasted through the whole
    // loop.
    EXPECT_TRUE(stick.returnToStartPos);
}

// The shipped prototype, as a level would make it.
class ShippedBindings : public ::testing::Test {
public:
    ShippedBindings() {
        // The sink is replaced before anything is registered or loaded, so complaints about the
        // shipped content are caught as well. Whatever is not at Info level counts as a problem.
        previousSink_ = engine::log::setSink([this](engine::log::Level level, std::string_view line) {
            if (level != engine::log::Level::Info) problems.emplace_back(line);
        });
        // The types have to be known before the prototype is instantiated, because its components
        // are created from them.
        registerAllTypes(world.types());
        registerInputTypes(world.types());
        // The events are static and outlive this fixture, so the listeners are registered under
        // its address and removed in the destructor.
        InputManager::onInputEvent.add(this, [this](std::string action, BUTTONSTATE state) {
            if (state == BUTTONSTATE::PRESS) pressed.push_back(action);
        });
        InputManager::onDirectionInputEvent.add(this, [this](glm::vec2 dir, bool) { lastDirection = dir; });
        manager = world.instantiate(world.resources().prototype("InputManager")).getComponent<InputManager>();
        // The first frame lets the manager start, so that a test's key press falls into a frame
        // where the bindings are already running.
        world.frame(1.0 / 60.0);
    }
    // Undoes everything that is shared between tests: the listeners and the log sink capture this
    // object, and a raised guard would carry over into the next test.
    ~ShippedBindings() override {
        InputManager::onInputEvent.remove(this);
        InputManager::onDirectionInputEvent.remove(this);
        InputManager::defendKeyDown = false;
        engine::log::setSink(previousSink_);
    }

    engine::World world{BRAWLER_CONTENT_DIR};
    InputManager* manager = nullptr;
    std::vector<std::string> problems;
    std::vector<std::string> pressed;
    glm::vec2 lastDirection{0.0f};

private:
    engine::log::Sink previousSink_;
};

struct BindingCase {
    const char* name;
    bool joypad;
    std::string key;
    std::string action;
    glm::vec2 dir;
};

void PrintTo(const BindingCase& c, std::ostream* out) { *out << c.name; }

class ShippedBinding : public ShippedBindings, public ::testing::WithParamInterface<BindingCase> {};

TEST_P(ShippedBinding, PressesItsActionOnTheDesktop) {
    const BindingCase& c = GetParam();
    ASSERT_NE(manager, nullptr);
    // The message is only evaluated when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(manager->inputType, INPUTTYPE::TOUCHSCREEN);
    engine::GamepadState& pad = world.input().gamepad(0);
    if (!c.joypad) {
        world.input().keyDown(c.key);
    } else if (c.key.ends_with("trigger")) {
        (c.key == "lefttrigger" ? pad.leftTrigger : pad.rightTrigger) = 1.0f;
    } else {
        // A press needs both lists: held describes the state and wentDown marks the change in this
        // frame.
        pad.held.push_back(c.key);
        pad.wentDown.push_back(c.key);
    }
    world.frame(1.0 / 60.0);
    // Comparing the whole list also rules out a second action on the same key or a press raised
    // twice.
    EXPECT_EQ(pressed, std::vector<std::string>{c.action});
    EXPECT_EQ(lastDirection, c.dir);
    EXPECT_EQ(InputManager::defendKeyDown, c.action == "Defend");
}

// Each shipped key or button has its own row. Keys that do not steer expect (0, 0), and only the
// Defend rows expect the guard to be up afterwards.
INSTANTIATE_TEST_SUITE_P(
    Keys, ShippedBinding,
    ::testing::Values(BindingCase{"LeftArrow", false, "left", "Left", {-1, 0}},
                      BindingCase{"A", false, "a", "Left", {-1, 0}},
                      BindingCase{"RightArrow", false, "right", "Right", {1, 0}},
                      BindingCase{"D", false, "d", "Right", {1, 0}},
                      BindingCase{"UpArrow", false, "up", "Up", {0, 1}},
                      BindingCase{"W", false, "w", "Up", {0, 1}},
                      BindingCase{"DownArrow", false, "down", "Down", {0, -1}},
                      BindingCase{"S", false, "s", "Down", {0, -1}},
                      BindingCase{"J", false, "j", "Punch", {0, 0}},
                      BindingCase{"K", false, "k", "Kick", {0, 0}},
                      BindingCase{"Space", false, "space", "Jump", {0, 0}},
                      BindingCase{"LeftShift", false, "left shift", "Run", {0, 0}},
                      BindingCase{"O", false, "o", "Defend", {0, 0}},
                      BindingCase{"U", false, "u", "MEGACOMBO", {0, 0}},
                      BindingCase{"I", false, "i", "SpecialPower", {0, 0}},
                      BindingCase{"PadX", true, "x", "Punch", {0, 0}},
                      BindingCase{"PadY", true, "y", "Kick", {0, 0}},
                      BindingCase{"PadA", true, "a", "Jump", {0, 0}},
                      BindingCase{"PadRightShoulder", true, "rightshoulder", "Run", {0, 0}},
                      BindingCase{"PadLeftShoulder", true, "leftshoulder", "Defend", {0, 0}},
                      BindingCase{"PadB", true, "b", "Defend", {0, 0}},
                      BindingCase{"PadRightTrigger", true, "righttrigger", "MEGACOMBO", {0, 0}},
                      BindingCase{"PadLeftTrigger", true, "lefttrigger", "SpecialPower", {0, 0}}),
    CaseName{});

TEST_F(ShippedBindings, NoKeyIsTheCombatDebugKeyL) {
    ASSERT_NE(manager, nullptr);
    for (const InputControl& control : manager->keyBoardControls) EXPECT_NE(control.key, "l") << control.Action;
}

}  // namespace
}  // namespace game::testing

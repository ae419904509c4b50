// SDL's input events as the frame's InputState sees them: key names, the left mouse button as pointer 0
// with the origin at the bottom left, touches numbered from 1 and scaled to pixels, synthesised duplicates
// dropped, and gamepads with their dead zone, y up, triggers and button names.

#include "RenderTestSupport.h"

#include "engine/platform/SdlInput.h"

namespace engine::testing {
namespace {

// A 640 × 360 window drawn at twice the density, as on a phone.
const SdlViewport Viewport{{640.0f, 360.0f}, {1280.0f, 720.0f}};

// Hand-made SDL events go through SdlInput::handle, and the tests read the InputState that
// results. The helper functions fill in just the event fields the tests vary, and SdlEvents sends
// them with one fixed viewport. Events gather in the InputState until beginFrame() starts a new
// frame, so where that call stands decides what a test sees. Stick and trigger conversions are
// checked directly as static functions, and VirtualController runs SDL's real event queue from
// device to state.
SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// The position is in window units with y growing downwards, as SDL reports it. `which` names the
// mouse; SDL_TOUCH_MOUSEID there marks an event SDL made from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// SDL gives touch positions as fractions of the window from 0 to 1, with y downwards. The default
// device 7 is arbitrary; it only has to differ from SDL_MOUSE_TOUCHID, which marks touches made
// from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlEvents : public ::testing::Test {
protected:
    void send(const SDL_Event& e) { sdl_.handle(e, Viewport, input_); }

    SdlInput sdl_;
    InputState input_;
};

struct KeyCase {
    SDL_Keycode sym;
    const char* name;
};

// GoogleTest finds this overload through the type's namespace and uses it to print a failing case
// by its name instead of its raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class KeyNames : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyNames, AreSdlsNamesInLowerCase) { EXPECT_EQ(SdlInput::keyName(GetParam().sym), GetParam().name); }

INSTANTIATE_TEST_SUITE_P(SdlInput, KeyNames,
                         ::testing::Values(KeyCase{SDLK_a, "a"}, KeyCase{SDLK_z, "z"}, KeyCase{SDLK_7, "7"},
                                           KeyCase{SDLK_SPACE, "space"}, KeyCase{SDLK_RETURN, "return"},
                                           KeyCase{SDLK_ESCAPE, "escape"}, KeyCase{SDLK_LEFT, "left"},
                                           KeyCase{SDLK_LSHIFT, "left shift"}, KeyCase{SDLK_RCTRL, "right ctrl"},
                                           KeyCase{SDLK_F12, "f12"}));

TEST_F(SdlEvents, KeysGoDownAndUpAndRepeatsAreNoNewPress) {
    send(key(SDL_KEYDOWN, SDLK_j));
    // A repeat in the same frame must not undo the press already recorded.
    send(key(SDL_KEYDOWN, SDLK_j, true));
    EXPECT_TRUE(input_.getKeyDown("j"));
    EXPECT_TRUE(input_.getKey("j"));
    // The new frame forgets that the key went down but not that it is held, so the repeat that
    // follows is the only thing that could wrongly report a new press.
    input_.beginFrame();
    send(key(SDL_KEYDOWN, SDLK_j, true));
    EXPECT_FALSE(input_.getKeyDown("j"));
    send(key(SDL_KEYUP, SDLK_j));
    EXPECT_TRUE(input_.getKeyUp("j"));
    EXPECT_FALSE(input_.getKey("j"));
}

TEST_F(SdlEvents, TheLeftMouseButtonIsPointerZeroInDrawablePixelsFromTheBottomLeft) {
    // No button is held yet, so this move must leave no event; the move after the release is
    // dropped likewise, and three events remain out of five sent.
    send(mouseMotion(10, 10));  // hovering is no pointer event
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 60));
    send(mouseMotion(110, 50));
    send(mouseButton(SDL_MOUSEBUTTONUP, 120, 40));
    send(mouseMotion(130, 30));
    const auto& events = input_.pointerEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].id, 0);
    EXPECT_EQ(events[0].phase, PointerPhase::Down);
    // Twice the density and y flipped: x = 100 * 2 = 200 and y = (360 - 60) * 2 = 600.
    EXPECT_EQ(events[0].position, glm::vec2(200.0f, 600.0f));
    EXPECT_EQ(events[1].phase, PointerPhase::Moved);
    EXPECT_EQ(events[1].position, glm::vec2(220.0f, 620.0f));
    EXPECT_EQ(events[2].phase, PointerPhase::Up);
    EXPECT_EQ(events[2].position, glm::vec2(240.0f, 640.0f));
    EXPECT_TRUE(input_.pointersHeld().empty());
}

// SDL can report one touch as a mouse event too, and one click as a touch too. Taking both would
// turn a single press into two pointers, so the copies are told apart by their special device ids.
TEST_F(SdlEvents, OtherMouseButtonsAndMouseEventsMadeFromTouchesAreIgnored) {
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT));
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    send(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    EXPECT_TRUE(input_.pointerEvents().empty());
}

TEST_F(SdlEvents, TouchesAreNumberedFromOneScaledToPixelsAndTheirNumbersReused) {
    send(finger(SDL_FINGERDOWN, 9001, 0.25f, 0.75f));  // SDL's finger ids are arbitrary
    send(finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
    send(finger(SDL_FINGERMOTION, 9001, 0.3f, 0.75f));
    send(finger(SDL_FINGERUP, 9001, 0.3f, 0.7f));
    // Finger 9001 has just freed number 1 while finger 42 still holds 2, so the lowest free number
    // is given out, not 3.
    send(finger(SDL_FINGERDOWN, 77, 1.0f, 0.0f));  // takes the free number 1 again
    const auto& events = input_.pointerEvents();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].id, 1);
    // x = 0.25 * 1280 = 320, and with y flipped (1 - 0.75) * 720 = 180.
    EXPECT_EQ(events[0].position, glm::vec2(320.0f, 180.0f));
    EXPECT_EQ(events[1].id, 2);
    EXPECT_EQ(events[2].id, 1);
    EXPECT_EQ(events[2].phase, PointerPhase::Moved);
    EXPECT_EQ(events[3].phase, PointerPhase::Up);
    EXPECT_EQ(events[4].id, 1);
    EXPECT_EQ(events[4].position, glm::vec2(1280.0f, 720.0f));
    // Fingers 42 and 77 are still down, as pointers 2 and 1.
    EXPECT_EQ(input_.pointersHeld().size(), 2u);
}

TEST_F(SdlEvents, ReleasingPointersLiftsEverythingHeldWhereItWas) {
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 60));
    send(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    // Clears the two Down events, so that the list below holds only what releasePointers() adds.
    input_.beginFrame();
    sdl_.releasePointers(input_);
    const auto& events = input_.pointerEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].id, 0);
    EXPECT_EQ(events[0].phase, PointerPhase::Up);
    // No position is passed to releasePointers(), so the lift must use the last one known: the
    // press at (100, 60), already turned into pixels.
    EXPECT_EQ(events[0].position, glm::vec2(200.0f, 600.0f));
    EXPECT_EQ(events[1].id, 1);
    EXPECT_EQ(events[1].phase, PointerPhase::Up);
    EXPECT_TRUE(input_.pointersHeld().empty());
    sdl_.releasePointers(input_);
    EXPECT_EQ(input_.pointerEvents().size(), 2u) << "nothing is lifted twice";
}

// x and y are SDL's raw axis values, from -32768 to 32767 with y growing downwards; expected is
// the converted stick with y growing upwards.
struct StickCase {
    const char* name;
    int x, y;
    glm::vec2 expected;
};

void PrintTo(const StickCase& c, std::ostream* out) { *out << c.name; }

class Sticks : public ::testing::TestWithParam<StickCase> {};

TEST_P(Sticks, ReadMinusOneToOneWithYUpPastARoundDeadZone) {
    const glm::vec2 v = SdlInputGamepads::stick(GetParam().x, GetParam().y);
    EXPECT_NEAR(v.x, GetParam().expected.x, 1e-3f);
    EXPECT_NEAR(v.y, GetParam().expected.y, 1e-3f);
    // The length is checked in every case, because a full diagonal, and even -32768 divided by
    // 32767, would otherwise come out longer than 1.
    EXPECT_LE(glm::length(v), 1.0f + 1e-6f);
}

// The dead zone is judged by the length of both axes together: 3000 and -3000 give about 0.13 of
// full travel and read as rest. Past the edge the range is stretched to start from 0: with an edge
// at 0.15, a push of 0.575 gives (0.575 - 0.15) / (1 - 0.15) = 0.5. The case names become test
// names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    SdlInputGamepads, Sticks,
    ::testing::Values(StickCase{"rest", 0, 0, {0, 0}}, StickCase{"insideDeadZone", 3000, -3000, {0, 0}},
                      StickCase{"fullRight", 32767, 0, {1, 0}}, StickCase{"fullLeft", -32768, 0, {-1, 0}},
                      StickCase{"fullUpIsPositive", 0, -32768, {0, 1}}, StickCase{"fullDown", 0, 32767, {0, -1}},
                      StickCase{"diagonalCornerIsCapped", 32767, 32767, {0.7071f, -0.7071f}},
                      StickCase{"halfWayPastTheEdge", 0, -static_cast<int>(32767 * 0.575f), {0, 0.5f}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SdlInputGamepads, TriggersReadZeroToOne) {
    EXPECT_EQ(SdlInputGamepads::trigger(0), 0.0f);
    EXPECT_EQ(SdlInputGamepads::trigger(32767), 1.0f);
    EXPECT_NEAR(SdlInputGamepads::trigger(16384), 0.5f, 1e-3f);
    // A value below zero is clamped, not passed on as a small negative pull.
    EXPECT_EQ(SdlInputGamepads::trigger(-5), 0.0f);
}

// A controller made up inside SDL, so the whole path from device to InputState runs without hardware.
class VirtualController : public ::testing::Test {
protected:
    // After a skip here GoogleTest leaves out the test body but still calls TearDown(), which
    // therefore checks what was really opened.
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            GTEST_SKIP() << "SDL game controllers are unavailable: " << SDL_GetError();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // With every controller axis and button present, the test can use SDL's controller
        // constants directly as the joystick's own indices.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        device_ = SDL_JoystickAttachVirtualEx(&desc);
        if (device_ < 0) GTEST_SKIP() << "SDL cannot make a virtual controller: " << SDL_GetError();
        joystick_ = SDL_JoystickOpen(device_);
        ASSERT_NE(joystick_, nullptr) << SDL_GetError();
        // Delivers the event announcing the new device, so the test starts with the pad already
        // connected.
        pump();
    }
    void TearDown() override {
        sdl_.closeDevices();  // before SDL's subsystem goes, which frees the controllers itself
        if (joystick_) SDL_JoystickClose(joystick_);
        if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
        // SDL's event queue is shared by the whole process, so the removal is drained here and not
        // left for a later test.
        pump();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // Feeds every queued SDL event to the input layer.
    void pump() {
        // Values set on a virtual joystick take effect only at the next update, so without this
        // call the loop could miss them.
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) sdl_.handle(e, Viewport, input_);
    }

    // Stays -1 while no device is attached. A test that detaches it must set it back to -1, or
    // TearDown() would detach it again.
    int device_ = -1;
    SDL_Joystick* joystick_ = nullptr;
    SdlInput sdl_;
    InputState input_;
};

TEST_F(VirtualController, ConnectsMovesPressesAndDisconnects) {
    // A reference, so the checks below see each change that pump() brings without asking for the
    // pad again.
    const GamepadState& pad = input_.gamepad(0);
    ASSERT_TRUE(pad.connected);
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, 0);
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    pump();
    EXPECT_NEAR(pad.leftStick.x, 1.0f, 1e-3f);
    EXPECT_NEAR(pad.rightTrigger, 1.0f, 1e-3f);
    EXPECT_EQ(pad.wentDown, std::vector<std::string>{"a"});
    EXPECT_EQ(pad.held, std::vector<std::string>{"a"});

    input_.beginFrame();
    SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    pump();
    EXPECT_EQ(pad.wentUp, std::vector<std::string>{"a"});
    EXPECT_TRUE(pad.held.empty());

    SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
    pump();
    // Start is now held but its press belongs to the past frame, and wentUp is empty; the "start"
    // found there later can come only from the disconnect.
    input_.beginFrame();
    SDL_JoystickClose(joystick_);
    // Tells TearDown() that the handle is already closed, since closing it twice would be an
    // error.
    joystick_ = nullptr;
    SDL_JoystickDetachVirtual(device_);
    device_ = -1;
    pump();
    EXPECT_FALSE(pad.connected);
    // The axis was left at full right, so the zero comes from the disconnect and not from a
    // released stick.
    EXPECT_EQ(pad.leftStick, glm::vec2(0.0f));
    EXPECT_EQ(pad.wentUp, std::vector<std::string>{"start"}) << "what was held is released with the pad";
    EXPECT_TRUE(pad.held.empty());
}

}  // namespace
}  // namespace engine::testing

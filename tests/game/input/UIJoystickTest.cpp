// The on-screen joystick, driven by real pointer events: where the knob goes, what direction is sent, the glide
// home after release, and a joystick held by one finger while another presses a button.

#include "InputTestSupport.h"

#include <limits>

namespace game::testing {
namespace {

// Finger positions are given as offsets from this point, and the knob is read back in the same
// offsets, so expected values can be written without window coordinates. The knob follows the
// finger up to 40 pixels from the centre, and the direction sent is the offset scaled to length
// one. After a release the knob glides home over several frames, sending zero directions on the
// way.
constexpr glm::vec2 Home{200.0f, 200.0f};  // the joystick's centre in window pixels

class JoystickTest : public InputTest {
public:
    // Enabling the joystick sends its knob home, so one frame runs here, before a test starts
    // listening, to let that finish. Building the joystick in the initialiser works because the
    // base fixture has already made the canvas.
    JoystickTest() : stick(joystick(Home)) { frame(); }
    // The knob is anchored at the middle of the joystick, so its anchored position is the offset
    // from the centre.
    glm::vec2 knob() const { return stick.handle->anchoredPosition; }
    UIJoystick& stick;
};

struct StrokeCase {
    const char* name;
    std::vector<glm::vec2> points;  // from the joystick's centre: down at the first, then drags
    glm::vec2 knob;
    glm::vec2 dir;
};

void PrintTo(const StrokeCase& c, std::ostream* out) { *out << c.name; }

class Stroke : public JoystickTest, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(Stroke, PutsTheKnobUnderTheFingerWithinTheRadiusAndSendsAUnitDirection) {
    const StrokeCase& c = GetParam();
    listenToDirections();
    press(1, Home + c.points.front());
    frame();
    for (std::size_t i = 1; i < c.points.size(); ++i) {
        move(1, Home + c.points[i]);
        frame();
    }
    EXPECT_NEAR(knob().x, c.knob.x, 1e-3f);
    EXPECT_NEAR(knob().y, c.knob.y, 1e-3f);
    ASSERT_EQ(directions.size(), c.points.size()) << "one direction per pointer event, none in between";
    EXPECT_NEAR(directions.back().dir.x, c.dir.x, 1e-5f);
    EXPECT_NEAR(directions.back().dir.y, c.dir.y, 1e-5f);
    EXPECT_FALSE(directions.back().doubleTapActive);
    EXPECT_FALSE(stick.returnToStartPos);
}

// An offset within 40 pixels is kept: (12, 16) has length 20 and gives (0.6, 0.8). A longer one is
// cut to the rim: (-60, -80) has length 100, so the knob stops at 40 times (-0.6, -0.8), which is
// (-24, -32). A finger on the centre has no direction and must send plain zero. The last case
// drags 300 pixels up, well outside the joystick's 100-pixel half height, and is still followed.
INSTANTIATE_TEST_SUITE_P(
    Cases, Stroke,
    ::testing::Values(StrokeCase{"InsideTheRadius", {{12, 16}}, {12, 16}, {0.6f, 0.8f}},
                      StrokeCase{"OutsideTheRadiusStopsAtTheRim", {{90, 0}}, {40, 0}, {1, 0}},
                      StrokeCase{"OutsideOnADiagonal", {{-60, -80}}, {-24, -32}, {-0.6f, -0.8f}},
                      StrokeCase{"OnTheCentreSendsZero", {{0, 0}}, {0, 0}, {0, 0}},
                      StrokeCase{"DraggedWithinTheRadius", {{10, 0}, {0, -30}}, {0, -30}, {0, -1}},
                      StrokeCase{"DraggedOffTheJoystick", {{10, 0}, {0, 300}}, {0, 40}, {0, 1}}),
    CaseName{});

TEST_F(JoystickTest, ReleaseSendsZeroEveryFrameUntilTheKnobIsHome) {
    press(1, Home + glm::vec2(30, 0));
    frame();
    release(1, Home + glm::vec2(30, 0));
    listenToDirections();
    int framesGoingHome = 0;
    float lastOffset = knob().x;
    do {
        frame();
        // The frame that ends the glide leaves the loop uncounted, and whatever it sent is cleared
        // below before the idle frames are checked.
        if (!stick.returnToStartPos) break;
        ++framesGoingHome;
        ASSERT_EQ(directions.size(), 1u) << "frame " << framesGoingHome;
        EXPECT_EQ(directions[0].dir, glm::vec2(0.0f));
        EXPECT_LT(knob().x, lastOffset);
        EXPECT_EQ(knob().y, 0.0f);
        lastOffset = knob().x;
        forget();
    } while (framesGoingHome < 5000);
    EXPECT_GT(framesGoingHome, 1);
    EXPECT_LE(glm::length(knob()), std::numeric_limits<float>::denorm_min());
    forget();
    frames(3);
    EXPECT_TRUE(directions.empty()) << "nothing more once the knob is home";
}

TEST_F(JoystickTest, TheFirstFrameAfterReleaseAlreadySendsZero) {
    press(1, Home + glm::vec2(30, 0));
    frame();
    listenToDirections();
    release(1, Home + glm::vec2(30, 0));
    frame();
    ASSERT_EQ(directions.size(), 1u);
    EXPECT_EQ(directions[0].dir, glm::vec2(0.0f));
    // One frame takes 8/60 of the offset away, so 30 becomes 26.
    EXPECT_NEAR(knob().x, 30.0f * (1.0f - 8.0f / 60.0f), 1e-3f);
}

// The share lost is 8 times the frame time. A third of a second gives 2.67, which without a limit
// would throw the knob from 30 to -50.
TEST_F(JoystickTest, ALongFrameBringsTheKnobHomeInsteadOfThrowingItPast) {
    press(1, Home + glm::vec2(30, 0));
    frame();
    release(1, Home + glm::vec2(30, 0));
    frame(1.0 / 3.0);  // 8 x 1/3 of the offset would be lost in one go
    EXPECT_EQ(knob(), glm::vec2(0.0f));
    frame();
    EXPECT_FALSE(stick.returnToStartPos);
}

TEST_F(InputTest, EnablingPutsTheKnobUnderTheJoystickAndSendsItHome) {
    engine::SceneObject& area = element("Joystick", Home, {200.0f, 200.0f});
    // The knob is made directly under the canvas, so only enabling the joystick can make it a
    // child of the area.
    engine::SceneObject& knob = element("Knob", {0.0f, 0.0f}, {60.0f, 60.0f});
    area.setActive(false);
    auto* stick = area.addComponent<UIJoystick>();
    stick->handle = knob.getComponent<engine::RectTransform>();
    area.setActive(true);
    EXPECT_EQ(knob.parent(), &area);
    EXPECT_TRUE(stick->returnToStartPos);
}

TEST_F(InputTest, AJoystickWithoutAKnobIsReported) {
    engine::SceneObject& area = element("Joystick", Home, {200.0f, 200.0f});
    // The area is active when the component is added, so there is no chance to set a handle before
    // it is enabled.
    area.addComponent<UIJoystick>();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("UIJoystick on /Canvas/Joystick has no handle"), std::string::npos) << errors[0];
    press(1, Home);
    frame();  // and a touch on it does no harm
}

TEST_F(JoystickTest, OneFingerHoldsTheJoystickWhileAnotherPressesAButton) {
    constexpr glm::vec2 PunchAt{1000.0f, 200.0f};
    actionButton("Punch", PunchAt, "Punch", "");
    listen();
    press(1, Home + glm::vec2(20, 0));
    frame();
    press(2, PunchAt);
    frame();
    move(1, Home + glm::vec2(0, 30));
    frame();
    release(2, PunchAt);
    frames(3);
    EXPECT_EQ(actions, (std::vector<HeardAction>{{"Punch", BUTTONSTATE::PRESS}}));
    ASSERT_EQ(directions.size(), 2u) << "the button's finger neither moves nor releases the knob";
    EXPECT_EQ(directions[0].dir, glm::vec2(1, 0));
    EXPECT_EQ(directions[1].dir, glm::vec2(0, 1));
    EXPECT_FALSE(stick.returnToStartPos);
    EXPECT_EQ(knob(), glm::vec2(0, 30));

    // From here finger 1 is up, and forget() drops the two earlier directions, so the one counted
    // below belongs to the release.
    release(1, Home + glm::vec2(0, 30));
    forget();
    frame();
    ASSERT_EQ(directions.size(), 1u);
    EXPECT_EQ(directions[0].dir, glm::vec2(0, 0));
}

}  // namespace
}  // namespace game::testing

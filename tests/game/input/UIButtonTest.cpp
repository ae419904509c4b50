// The on-screen action buttons, driven by real pointer events: what a press and a release send, the special
// buttons that send only on a click and then cool down in game time, and a button without an InputManager.

#include "InputTestSupport.h"

namespace game::testing {
namespace {

// Each test builds a button through the fixture, listens for action events, and runs a frame
// before it pushes pointer events. What comes back is read from the recorded actions, from the
// static InputManager::defendKeyDown and from the engine Button and fill image attached to the
// UIButton. Another frame follows a press or release before anything is checked. The record keeps
// growing until forget() empties it, so each comparison covers everything sent since then.
constexpr glm::vec2 At{1000.0f, 200.0f};

struct PressCase {
    const char* name;
    std::string actionDown;
    std::string actionUp;
    std::vector<HeardAction> onDown;
    std::vector<HeardAction> onUp;
    bool guardAfterDown;
    bool guardAfterUp;
};

void PrintTo(const PressCase& c, std::ostream* out) { *out << c.name; }

class PressAndRelease : public InputTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressAndRelease, SendWhatTheButtonNames) {
    const PressCase& c = GetParam();
    actionButton("Control", At, c.actionDown, c.actionUp);
    listenToActions();
    frame();
    press(1, At);
    frame();
    EXPECT_EQ(actions, c.onDown);
    EXPECT_EQ(InputManager::defendKeyDown, c.guardAfterDown);
    // Empties the record so that onUp is compared with the release alone; otherwise the press
    // would still head the list.
    forget();
    release(1, At);
    frame();
    EXPECT_EQ(actions, c.onUp);
    EXPECT_EQ(InputManager::defendKeyDown, c.guardAfterUp);
}

const HeardAction DefendPress{"Defend", BUTTONSTATE::PRESS};
const HeardAction DefendRelease{"Defend", BUTTONSTATE::RELEASE};

// The guard goes up with a "Defend" press and comes down only when the release also sends
// "Defend". With "Run" as actionUp the release is sent, yet defendKeyDown stays true. The last two
// cases pass no click operation, so a complete press and release on them sends nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, PressAndRelease,
    ::testing::Values(
        PressCase{"PunchOnDownOnly", "Punch", "", {{"Punch", BUTTONSTATE::PRESS}}, {}, false, false},
        PressCase{"DefendHeldAndLetGo", "Defend", "Defend", {DefendPress}, {DefendRelease}, true, false},
        PressCase{"DefendWithoutActionUpStaysRaised", "Defend", "", {DefendPress}, {}, true, true},
        PressCase{"AnotherActionUpDoesNotLowerTheGuard", "Defend", "Run", {DefendPress},
                  {{"Run", BUTTONSTATE::RELEASE}}, true, true},
        PressCase{"MegaComboNotOnDown", "MEGACOMBO", "", {}, {}, false, false},
        PressCase{"SpecialPowerNotOnDown", "SpecialPower", "", {}, {}, false, false}),
    CaseName{});

// The button is 120 wide around x = 1000, so it ends at 1060, and the finger lifts at 1300. The
// release must therefore go to the control that took the press, not to whatever lies under the
// finger; otherwise the guard would stay raised.
TEST_F(InputTest, ReleasingOffTheButtonStillSendsActionUp) {
    actionButton("Defend", At, "Defend", "Defend");
    listenToActions();
    frame();
    press(1, At);
    frame();
    move(1, At + glm::vec2(300, 0));
    release(1, At + glm::vec2(300, 0));
    frame();
    EXPECT_EQ(actions, (std::vector<HeardAction>{DefendPress, DefendRelease}));
    EXPECT_FALSE(InputManager::defendKeyDown);
}

// actionDown is the action the listeners hear, while clickOperation is the UIButton operation that
// the Button's click calls. The two can differ in case, as "MEGACOMBO" and "megacombo" do.
struct CoolDownCase {
    const char* name;
    std::string actionDown;
    std::string clickOperation;
    float timeScale;  // 0.2 is the game's slow motion
};

void PrintTo(const CoolDownCase& c, std::ostream* out) { *out << c.name; }

class CoolDown : public InputTest, public ::testing::WithParamInterface<CoolDownCase> {
public:
    // Down and up on the button, a frame each.
    void tap() {
        press(1, At);
        frame();
        release(1, At);
        frame();
    }
    // Runs frames of 1/60 real second for this long.
    void runRealSeconds(double seconds) { frames(static_cast<int>(seconds * 60.0 + 0.5)); }
};

// Frames stay at 1/60 real second whatever the time scale, so slow motion shows up as more frames:
// at 0.2 the 7 game seconds last 35 real seconds, about 2100 frames.
TEST_P(CoolDown, TheClickSendsTheActionAndHoldsTheButtonBackForSevenGameSeconds) {
    const CoolDownCase& c = GetParam();
    UIButton& special = actionButton("Special", At, c.actionDown, "", c.clickOperation);
    engine::Button& control = *special.button;
    engine::UiImage& fill = *special.buttonimage;
    listenToActions();
    frame();
    world.time().setTimeScale(c.timeScale);

    press(1, At);
    frame();
    EXPECT_TRUE(actions.empty()) << "nothing on pointer down";
    release(1, At);
    frame();
    EXPECT_EQ(actions, (std::vector<HeardAction>{{c.actionDown, BUTTONSTATE::PRESS}}));
    EXPECT_FALSE(control.interactable);
    EXPECT_TRUE(fill.enabled());
    // The fill has only just begun to grow. One frame at time scale 1 is worth 1/60 of 7 seconds,
    // about 0.0024, which the upper bound of 0.01 leaves room for.
    EXPECT_GT(fill.fillAmount, 0.0f);
    EXPECT_LT(fill.fillAmount, 0.01f);

    const double realCoolDown = 7.0 / c.timeScale;
    float lastFill = fill.fillAmount;
    // Walks to 98% of the cool-down in whole seconds, checking growth after each, and the
    // remainder is run after the loop. At scale 1 that is 6.86 s: six rounds, then 0.86 s or 52
    // frames.
    const int wholeSeconds = static_cast<int>(realCoolDown * 0.98);
    for (int second = 0; second < wholeSeconds; ++second) {
        runRealSeconds(1.0);
        EXPECT_GT(fill.fillAmount, lastFill);
        lastFill = fill.fillAmount;
    }
    runRealSeconds(realCoolDown * 0.98 - wholeSeconds);
    EXPECT_FALSE(control.interactable) << "still cooling down just before its end";
    EXPECT_TRUE(fill.enabled());
    EXPECT_NEAR(fill.fillAmount, 0.98f, 0.01f);
    forget();
    tap();
    EXPECT_TRUE(actions.empty()) << "a tap during the cool-down is refused";

    // Another 4% carries the clock from 98% to about 102%, past the end whatever the rounding to
    // whole frames.
    runRealSeconds(realCoolDown * 0.04);
    EXPECT_TRUE(control.interactable);
    EXPECT_FALSE(fill.enabled());
    tap();
    EXPECT_EQ(actions, (std::vector<HeardAction>{{c.actionDown, BUTTONSTATE::PRESS}}));
    EXPECT_FALSE(control.interactable) << "the next click cools down again";
}

INSTANTIATE_TEST_SUITE_P(Cases, CoolDown,
                         ::testing::Values(CoolDownCase{"MegaCombo", "MEGACOMBO", "megacombo", 1.0f},
                                           CoolDownCase{"SpecialPower", "SpecialPower", "SpecialPower", 1.0f},
                                           CoolDownCase{"MegaComboInSlowMotion", "MEGACOMBO", "megacombo", 0.2f}),
                         CaseName{});

// The 600 paused frames are 10 real seconds, longer than the whole cool-down, so a timer running
// on real time would have freed the button by then.
TEST_F(InputTest, ACoolDownWaitsWhileTheGameIsPaused) {
    UIButton& special = actionButton("Special", At, "MEGACOMBO", "", "megacombo");
    frame();
    special.megacombo();
    world.time().setTimeScale(0.0f);
    frames(600);
    EXPECT_FALSE(special.button->interactable);
    world.time().setTimeScale(1.0f);
    advance(7.1);
    EXPECT_TRUE(special.button->interactable);
}

TEST_F(InputTest, WithoutAnInputManagerAButtonDoesNothingUntilOneAppears) {
    world.destroy(manager->object());
    frame();
    UIButton& punch = actionButton("Punch", At, "Punch", "Punch");
    UIButton& special = actionButton("Special", {700.0f, 200.0f}, "MEGACOMBO", "", "megacombo");
    listenToActions();
    frame();
    press(1, At);
    frame();
    release(1, At);
    frame();
    // Calls the operation directly, without the Button's click, to show that the operation itself
    // starts nothing while there is no InputManager.
    special.megacombo();
    EXPECT_TRUE(actions.empty());
    EXPECT_TRUE(special.button->interactable) << "no cool-down without an InputManager";

    spawnManager([](InputManager&) {});
    frame();
    // Nobody assigned this reference: the button picked up the new InputManager by itself within
    // one frame.
    EXPECT_TRUE(punch.inputmanager);
    press(1, At);
    frame();
    EXPECT_EQ(actions, (std::vector<HeardAction>{{"Punch", BUTTONSTATE::PRESS}}));
}

}  // namespace
}  // namespace game::testing

// On-screen controls made while the scene has no InputManager, as on the menu before a level: they send nothing
// until one appears, however it appears, and from then on reach it without being told where it is.

#include "InputTestSupport.h"

#include <functional>

namespace game::testing {
namespace {

constexpr glm::vec2 ButtonAt{1000.0f, 200.0f};
constexpr glm::vec2 StickAt{200.0f, 200.0f};

struct Arrival {
    const char* name;
    // Before the controls are made: sets up what is there (nothing that counts as an InputManager yet).
    std::function<void(InputTest&)> before;
    // Once the controls have stood a few frames without one: the InputManager appears.
    std::function<void(InputTest&)> appear;
};

void PrintTo(const Arrival& a, std::ostream* out) { *out << a.name; }

class LateInputManager : public InputTest, public ::testing::WithParamInterface<Arrival> {};

TEST_P(LateInputManager, IsFoundByTheControlsMadeBeforeIt) {
    world.destroy(manager->object());
    frame();
    GetParam().before(*this);
    UIButton& punch = actionButton("Punch", ButtonAt, "Punch", "");
    UIJoystick& stick = joystick(StickAt);
    listen();
    frames(3);
    press(1, ButtonAt);
    press(2, StickAt + glm::vec2(30, 0));
    frame();
    release(1, ButtonAt);
    release(2, StickAt + glm::vec2(30, 0));
    frames(3);
    EXPECT_TRUE(actions.empty());
    EXPECT_TRUE(directions.empty());
    EXPECT_FALSE(punch.inputmanager);

    GetParam().appear(*this);
    frame();
    EXPECT_TRUE(punch.inputmanager);
    press(1, ButtonAt);
    press(2, StickAt + glm::vec2(0, 30));
    frame();
    EXPECT_EQ(actions, (std::vector<HeardAction>{{"Punch", BUTTONSTATE::PRESS}}));
    ASSERT_FALSE(directions.empty());
    EXPECT_NEAR(directions.back().dir.y, 1.0f, 1e-5f);
    EXPECT_EQ(stick.inputmanager.get(), punch.inputmanager.get());
}

InputManager* quietManager(engine::SceneObject& object) {
    auto* made = object.addComponent<InputManager>();
    made->acceptKeyboardAndJoypad = false;
    return made;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LateInputManager,
    ::testing::Values(
        Arrival{"Made", [](InputTest&) {},
                [](InputTest& test) { test.spawnManager([](InputManager& m) { m.acceptKeyboardAndJoypad = false; }); }},
        Arrival{"SwitchedOn",
                [](InputTest& test) {
                    engine::SceneObject& waiting = test.world.createObject("WaitingManager");
                    waiting.setActive(false);
                    quietManager(waiting);
                },
                [](InputTest& test) { test.world.find("WaitingManager")->setActive(true); }},
        Arrival{"AddedToAnObjectAlreadyThere",
                [](InputTest& test) { test.world.createObject("Services"); },
                [](InputTest& test) { quietManager(*test.world.find("Services")); }}),
    CaseName{});

}  // namespace
}  // namespace game::testing

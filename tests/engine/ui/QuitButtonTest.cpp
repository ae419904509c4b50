// The quit control: where the platform lets a program end itself it is shown and a press asks the world to
// quit; elsewhere it hides itself when it first becomes active, so it can never be pressed.

#include "UiTestSupport.h"

#include "engine/core/DeviceServices.h"
#include "engine/ui/QuitButton.h"

namespace engine::testing {
namespace {

struct QuitCase {
    const char* name;
    bool platformQuits;
    bool panelOpenAtStart;  // else the control's panel opens later, as a pause panel does
};
void PrintTo(const QuitCase& c, std::ostream* out) { *out << c.name; }

class Quit : public UiTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(Quit, IsShownAndQuitsOnlyWhereThePlatformQuits) {
    const QuitCase& c = GetParam();
    FakeDeviceServices device;
    device.quittable = c.platformQuits;
    world.setDevice(device);
    SceneObject& panelObject = panel("Panel", {640, 360}, {400, 400});
    if (!c.panelOpenAtStart) panelObject.setActive(false);
    Button& control = button("Quit", {200, 200}, {200, 60}, &panelObject);
    control.object().addComponent<QuitButton>();
    control.clicked.add(this, [&control] { control.getComponent<QuitButton>()->Quit(); });
    frame();
    panelObject.setActive(true);
    frame();

    EXPECT_EQ(control.object().activeSelf(), c.platformQuits);
    const PressCheck check = ui.checkPressable(control.object());
    EXPECT_EQ(check.pressable, c.platformQuits) << check.reason;
    EXPECT_FALSE(world.quitRequested());
    if (!check.pressable) return;
    tap(check.point);
    EXPECT_TRUE(world.quitRequested());
}

INSTANTIATE_TEST_SUITE_P(Platforms, Quit,
                         ::testing::Values(QuitCase{"DesktopPanelOpen", true, true},
                                           QuitCase{"DesktopPanelOpenedLater", true, false},
                                           QuitCase{"PhonePanelOpen", false, true},
                                           QuitCase{"PhonePanelOpenedLater", false, false}),
                         CaseName{});

}  // namespace
}  // namespace engine::testing

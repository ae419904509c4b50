// The small scene helpers: the panel switch that closes the objective panel, and the control helper that
// turns every belt layout off at once.

#include "LevelTestWorld.h"

#include "game/level/PanelSwitch.h"
#include "game/level/Turnoffalllevelsbelts.h"

namespace game::testing {
namespace {

TEST(PanelSwitch, ShowsAndHidesItsOwnObjectByName) {
    LevelTestWorld env;
    engine::SceneObject& panel = env.world.createObject("Panel");
    auto& panelSwitch = *panel.addComponent<PanelSwitch>();
    ASSERT_TRUE(panelSwitch.callOperation("Hide"));
    EXPECT_FALSE(panel.activeSelf());
    ASSERT_TRUE(panelSwitch.callOperation("Show"));
    EXPECT_TRUE(panel.activeSelf());
}

TEST(Turnoffalllevelsbelts, DeactivatesEveryListedObjectAndPassesOverGaps) {
    LevelTestWorld env;
    engine::SceneObject& a = env.world.createObject("A");
    engine::SceneObject& b = env.world.createObject("B");
    engine::SceneObject& gone = env.world.createObject("Gone");
    engine::SceneObject& other = env.world.createObject("Other");
    auto& helper = *env.world.createObject("Helper").addComponent<Turnoffalllevelsbelts>();
    helper.beltlevels = {&a, nullptr, &gone, &b};
    env.world.destroy(gone);
    env.world.frame(LevelTestWorld::Frame);
    ASSERT_TRUE(helper.callOperation("turrnoff"));
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    EXPECT_TRUE(other.activeSelf());
}

}  // namespace
}  // namespace game::testing

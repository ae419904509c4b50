// The wheel in the menu ticks ("btnclick") as its pegs pass the pointer's trigger: turning several full turns
// past eight pegs gives many ticks, and a wheel at rest gives none.

#include "game/menu/MenuTestWorld.h"

#include "game/rewards/SpinWheel.h"

#include <algorithm>

namespace game::testing {
namespace {

int ticks(const std::vector<std::string>& clips) {
    return static_cast<int>(std::count(clips.begin(), clips.end(), "btnclick"));
}

TEST(WheelSound, PegsPassingThePointerTick) {
    MenuTestWorld env;
    env.openMenu();
    env.at("/Canvas/SpinWheel").setActive(true);
    env.run(0.5);
    env.newClips();
    env.run(1.0);
    EXPECT_EQ(ticks(env.newClips()), 0) << "a wheel at rest is silent";
    SpinWheel& wheel = env.component<SpinWheel>("/Canvas/SpinWheel/Frame/Wheel");
    wheel.Spin(0);
    for (int frame = 0; frame < 60 * 15 && wheel.isSpinning(); ++frame) env.world.frame(MenuTestWorld::Frame);
    ASSERT_FALSE(wheel.isSpinning());
    // At least three full turns past eight pegs; a fast frame may carry a peg past the trigger unseen.
    EXPECT_GE(ticks(env.newClips()), 12);
}

}  // namespace
}  // namespace game::testing

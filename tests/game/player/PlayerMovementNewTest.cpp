// The free-fly mover: keys move along the object's own axes, a sideways mouse drag turns it about world up.

#include "engine/core/World.h"
#include "game/player/PlayerMovementNew.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace game {
namespace {

// Absolute tolerance, used for distances in units and for angles in radians alike.
constexpr float Near = 1e-4f;
// At the speed of 10 given in the table's note, this frame covers 10 * 0.1 = 1 unit, so the
// expected moves are whole numbers.
constexpr double Frame = 0.1;

struct KeysCase {
    const char* name;
    std::vector<std::string> held;
    glm::vec3 expectedMove;  // in one 0.1 s frame at speed 10, the object turned to look along world +x
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const KeysCase& c, std::ostream* out) { *out << c.name; }

class FreeFlyKeys : public ::testing::TestWithParam<KeysCase> {};

// The first frame runs before a key is down, so the move measured at the end comes from one frame.
// Turned by 90 degrees about up, the object's +z becomes world +x and its +x becomes world -z, the
// way "d" goes.
TEST_P(FreeFlyKeys, MoveAlongTheObjectsOwnAxes) {
    engine::World world;
    engine::SceneObject& flyer = world.createObject("Flyer");
    flyer.transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // forward = +x
    flyer.addComponent<PlayerMovementNew>();
    world.frame(Frame);  // it starts
    for (const std::string& key : GetParam().held) world.input().keyDown(key);
    world.frame(Frame);
    const glm::vec3 moved = flyer.transform().position();
    EXPECT_NEAR(moved.x, GetParam().expectedMove.x, Near);
    EXPECT_NEAR(moved.y, GetParam().expectedMove.y, Near);
    EXPECT_NEAR(moved.z, GetParam().expectedMove.z, Near);
}

// The two axes treat opposite keys differently: "w" beats "s", while "a" and "d" sum to zero. The
// diagonal is not scaled to unit length: {1, 0, -1} is about 1.41 units in the frame.
INSTANTIATE_TEST_SUITE_P(PlayerMovementNew, FreeFlyKeys,
                         ::testing::Values(KeysCase{"Forward", {"w"}, {1, 0, 0}},
                                           KeysCase{"Back", {"s"}, {-1, 0, 0}},
                                           KeysCase{"ForwardWinsOverBack", {"w", "s"}, {1, 0, 0}},
                                           KeysCase{"Left", {"a"}, {0, 0, 1}},
                                           KeysCase{"Right", {"d"}, {0, 0, -1}},
                                           KeysCase{"LeftAndRightCancel", {"a", "d"}, {0, 0, 0}},
                                           KeysCase{"ForwardAndRight", {"w", "d"}, {1, 0, -1}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(PlayerMovementNew, ASidewaysMouseDragTurnsAboutWorldUp) {
    engine::World world;
    engine::SceneObject& flyer = world.createObject("Flyer");
    auto* mover = flyer.addComponent<PlayerMovementNew>();
    world.frame(Frame);
    world.input().pointer({0, engine::PointerPhase::Down, {100, 50}});
    world.input().pointer({0, engine::PointerPhase::Moved, {110, 80}});
    world.input().pointer({0, engine::PointerPhase::Moved, {120, 10}});
    world.frame(Frame);
    // Both moves fall in one frame and add up, 10 + 10 pixels; the vertical travel has no part in
    // it.
    EXPECT_NEAR(mover->mouseX(), 20 * PlayerMovementNew::MouseXPerPixel, Near);
    const glm::vec3 forward = flyer.transform().forward();
    // The product is in degrees and holds no frame time: the turn depends on the pixels dragged,
    // not on the frame's length.
    const float expected = glm::radians(20 * PlayerMovementNew::MouseXPerPixel * mover->lookatspeed);
    EXPECT_NEAR(std::atan2(forward.x, forward.z), expected, Near);
    EXPECT_NEAR(forward.y, 0.0f, Near);

    // The count starts again in each frame: 90 - 120 = -30, without the 20 pixels from before.
    world.input().pointer({0, engine::PointerPhase::Up, {90, 10}});  // the drag ends with this movement
    world.frame(Frame);
    EXPECT_NEAR(mover->mouseX(), -30 * PlayerMovementNew::MouseXPerPixel, Near);
    world.input().pointer({0, engine::PointerPhase::Moved, {200, 10}});  // not dragging: no turn
    world.frame(Frame);
    EXPECT_EQ(mover->mouseX(), 0.0f);
}

}  // namespace
}  // namespace game

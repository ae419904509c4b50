/*
 * Moves the object along its own axes by the held keys, then turns it by the mouse drag summed
 * from the frame's pointer events. A turn therefore steers movement only from the next update on.
 * The last pointer position is kept between frames, so a drag continues across them.
 */
#include "game/player/PlayerMovementNew.h"

#include "engine/core/World.h"

#include <glm/gtc/quaternion.hpp>

namespace game {
namespace {
constexpr glm::vec3 Up{0.0f, 1.0f, 0.0f};
constexpr int MousePointer = 0;
}  // namespace

void PlayerMovementNew::update() {
    const engine::InputState& input = world().input();
    const float step = movementSpeed * world().time().deltaTime();
    engine::Transform& self = transform();
    if (input.getKey("w")) self.setPosition(self.position() + self.forward() * step);
    else if (input.getKey("s")) self.setPosition(self.position() - self.forward() * step);
    const bool left = input.getKey("a");
    const bool right = input.getKey("d");
    if (left && !right) self.setPosition(self.position() - self.right() * step);
    else if (right && !left) self.setPosition(self.position() + self.right() * step);

    readMouse();
    // With the default speed, 20 pixels give 2.0 and so a turn of 10 degrees; multiplying from the
    // left makes it about the world axis.
    if (mouseX_ != 0.0f)
        self.setRotation(glm::angleAxis(glm::radians(mouseX_ * lookatspeed), Up) * self.rotation());
}

void PlayerMovementNew::readMouse() {
    float pixels = 0.0f;
    for (const engine::PointerEvent& event : world().input().pointerEvents()) {
        if (event.id != MousePointer) continue;
        // A press only sets the starting point, so the jump from an earlier drag's end is not
        // counted.
        if (event.phase == engine::PointerPhase::Down) {
            lastMouse_ = event.position;
            continue;
        }
        if (lastMouse_) pixels += event.position.x - lastMouse_->x;
        lastMouse_ = event.position;
        if (event.phase == engine::PointerPhase::Up) lastMouse_.reset();
    }
    mouseX_ = pixels * MouseXPerPixel;
}

}  // namespace game

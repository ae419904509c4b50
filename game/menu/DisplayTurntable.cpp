/*
 * Adds a small turn to the object's local rotation on each update.
 */
#include "game/menu/DisplayTurntable.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

void DisplayTurntable::update() {
    const float angle = glm::radians(degreesPerSecond * world().time().unscaledDeltaTime());
    engine::Transform& pose = transform();
    // Multiplying from the left turns about the parent's vertical axis, even when the object
    // itself is tilted. At 30 degrees per second, a 0.02 s frame adds 0.6 degrees.
    pose.localRotation = glm::angleAxis(angle, glm::vec3(0.0f, 1.0f, 0.0f)) * pose.localRotation;
}

}  // namespace game

#pragma once
// A free-fly mover for looking around a scene with the keyboard and mouse (not used by the fighter): "w" and
// "s" move along the object's own forward and back, "a" and "d" along its own left and right, and dragging the
// mouse sideways turns it about the world vertical axis.

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <glm/glm.hpp>

#include <optional>

namespace game {

class PlayerMovementNew : public engine::Component {
public:
    static constexpr std::string_view typeName = "PlayerMovementNew";
    static void describe(engine::TypeBuilder<PlayerMovementNew>& type) {
        type.field("movementSpeed", &PlayerMovementNew::movementSpeed)
            .field("lookatspeed", &PlayerMovementNew::lookatspeed);
    }

    // The mouse axis "Mouse X" per window pixel of sideways mouse movement (the common engines' sensitivity).
    static constexpr float MouseXPerPixel = 0.1f;

    float movementSpeed = 10.0f;  // units per second
    float lookatspeed = 5.0f;     // degrees of turn per unit of "Mouse X"

    // This frame's "Mouse X": the mouse's sideways movement while its button is down, times MouseXPerPixel.
    float mouseX() const { return mouseX_; }

protected:
    void update() override;

private:
    // Sums the sideways movement of the mouse pointer over this frame's events.
    void readMouse();

    std::optional<glm::vec2> lastMouse_;
    float mouseX_ = 0.0f;
};

}  // namespace game

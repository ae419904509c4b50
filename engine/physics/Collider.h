#pragma once
// The base of the box, sphere and capsule colliders: a solid volume on a scene object, or a trigger volume
// that reports what enters it. A collider on an object with a Rigidbody, or below one in the hierarchy, is
// part of that body; any other collider is static and follows its object's transform at each physics step.
// A collider takes part in physics while it is enabled on an object active in the hierarchy; its object and
// its body's object receive onCollisionEnter (solid) or onTriggerEnter (trigger) when it begins to touch
// another collider. Changing isTrigger takes effect at the next step, and counts as a new contact.

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/TriggerFlag.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace engine {

struct ColliderBinding;
class PhysicsWorld;
class Rigidbody;

// Where a collider's volume is in the world and what it is there.
struct ColliderPlacement {
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    ColliderShape shape;
};

class Collider : public Component {
public:
    static constexpr std::string_view typeName = "Collider";
    static void describe(TypeBuilder<Collider>& type) {
        type.field("isTrigger", &Collider::isTrigger)
            .field("center", &Collider::center)
            .field("friction", &Collider::friction)
            .field("bounciness", &Collider::bounciness);
    }

    // A trigger is passed through and reports trigger enter instead of collision enter.
    TriggerFlag isTrigger;
    // Offset of the volume from the object's origin, in the object's local (scaled) space.
    glm::vec3 center{0.0f};
    // Surface friction; the two colliders of a contact multiply theirs. The body's first solid collider
    // gives the whole body its friction and bounciness.
    float friction = 0.6f;
    // Restitution: 0 stops dead, 1 bounces back at full speed; multiplied like friction.
    float bounciness = 0.0f;

    // The volume in the collider's own frame with a scale applied (the object's, for the live volume).
    virtual ColliderShape shapeAt(glm::vec3 scale) const = 0;
    // The scale a volume takes from an object-to-world matrix: the lengths of its axes.
    static glm::vec3 worldScaleOf(const glm::mat4& toWorld) {
        return {glm::length(glm::vec3(toWorld[0])), glm::length(glm::vec3(toWorld[1])),
                glm::length(glm::vec3(toWorld[2]))};
    }
    // The volume as it is in the world now, from the object's current transform, measured in one pass.
    ColliderPlacement worldPlacement() const;
    ColliderShape worldShape() const { return worldPlacement().shape; }
    glm::vec3 worldCenter() const { return worldPlacement().center; }
    glm::quat worldRotation() const { return transform().rotation(); }
    // The world-space box around the volume, from the object's current transform.
    Bounds bounds() const;
    // The body this collider is part of; nullptr for a static collider or one not in a physics world.
    Rigidbody* attachedRigidbody() const;

protected:
    void onEnable() override;
    void onDisable() override;
    // What is wrong with the field values, for the error log; empty when they are fine.
    [[nodiscard]] virtual std::string fieldProblem() const = 0;

private:
    friend class PhysicsWorld;
    ColliderBinding* binding_ = nullptr;  // set while a physics world holds this collider
};

}  // namespace engine

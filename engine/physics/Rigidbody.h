#pragma once
// A body the physics world moves: mass, drag, gravity switch, kinematic flag and per-axis constraints, with
// the colliders on its object (and below it) as its shape. Game code never moves a body directly: it sets a
// velocity or adds a force, and the next physics step applies it; between steps the transform and the body
// agree, and moving the transform by code teleports the body at the next step.

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/ForceMode.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

namespace engine {

struct RigidbodyBinding;
class PhysicsWorld;

class Rigidbody : public Component {
public:
    static constexpr std::string_view typeName = "Rigidbody";
    static void describe(TypeBuilder<Rigidbody>& type) {
        type.field("mass", &Rigidbody::mass)
            .field("drag", &Rigidbody::drag)
            .field("angularDrag", &Rigidbody::angularDrag)
            .field("useGravity", &Rigidbody::useGravity)
            .field("isKinematic", &Rigidbody::isKinematic)
            .field("freezePositionX", &Rigidbody::freezePositionX)
            .field("freezePositionY", &Rigidbody::freezePositionY)
            .field("freezePositionZ", &Rigidbody::freezePositionZ)
            .field("freezeRotationX", &Rigidbody::freezeRotationX)
            .field("freezeRotationY", &Rigidbody::freezeRotationY)
            .field("freezeRotationZ", &Rigidbody::freezeRotationZ)
            .operation("WakeUp", &Rigidbody::WakeUp);
    }

    // The settings below are read at every physics step, so changing one takes effect at the next.
    float mass = 1.0f;
    // Linear and angular slowing per second: 0 none; 1 loses about 2% of the speed per 0.02 s step.
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    // A kinematic body ignores forces and gravity; it goes where its transform (or movePosition) puts it and
    // pushes dynamic bodies out of its way.
    bool isKinematic = false;
    // Constraints along the world axes: a frozen axis neither moves nor turns, whatever hits the body.
    bool freezePositionX = false;
    bool freezePositionY = false;
    bool freezePositionZ = false;
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;

    // Freezes or frees the rotation about all three axes.
    void setFreezeRotation(bool frozen);

    // World velocity in units per second. A value set now is what the next physics step starts from; reading
    // it back before that step returns the value set.
    glm::vec3 velocity() const { return velocity_; }
    void setVelocity(glm::vec3 velocity);
    // World angular velocity in radians per second about each axis.
    glm::vec3 angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(glm::vec3 angularVelocity);

    // Forces and torques gathered until the next physics step, which applies and forgets them. World axes,
    // or the body's own axes for the relative forms (turned by its rotation at the time of the call).
    // A kinematic body ignores them.
    void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

    // The body's pose: its object's world position and rotation.
    glm::vec3 position() const;
    glm::quat rotation() const;
    // Puts the body there at the next step. A kinematic body travels there during the step (so it pushes
    // what is in the way); a dynamic one is placed there. The transform follows after the step.
    void movePosition(glm::vec3 position);
    void moveRotation(glm::quat rotation);

    // Makes a resting body take part in the next step again; a body wakes by itself when touched, pushed or
    // given a new velocity.
    void WakeUp();
    // True while the physics world has put the body to rest.
    bool isSleeping() const { return sleeping_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend struct RigidbodyBinding;

    // What the game asked for since the last step, applied and cleared by the next one.
    struct Pending {
        bool velocitySet = false;
        bool angularVelocitySet = false;
        bool wakeUp = false;
        glm::vec3 force{0.0f};            // newtons
        glm::vec3 impulse{0.0f};          // newton-seconds
        glm::vec3 torque{0.0f};           // newton-metres
        glm::vec3 angularImpulse{0.0f};   // newton-metre-seconds
        glm::vec3 angularAcceleration{0.0f};
        glm::vec3 angularVelocityChange{0.0f};
        std::optional<glm::vec3> targetPosition;
        std::optional<glm::quat> targetRotation;
    };

    RigidbodyBinding* binding_ = nullptr;  // set while a physics world holds this body
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    bool sleeping_ = false;
    Pending pending_;
};

}  // namespace engine

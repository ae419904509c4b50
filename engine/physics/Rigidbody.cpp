/*
 * Gathers what game code asks of a body and leaves Bullet untouched until the next step. Forces
 * add up, while velocities and move targets keep the last value set. RigidbodyBinding::pushPending
 * later consumes and clears the requests. Enabling or disabling the component adds it to or
 * removes it from its world's PhysicsWorld, if there is one.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::setFreezeRotation(bool frozen) { freezeRotationX = freezeRotationY = freezeRotationZ = frozen; }

void Rigidbody::setVelocity(glm::vec3 velocity) {
    velocity_ = velocity;
    // The flag makes pushPending hand the velocity to Bullet; without it, pullResult would
    // overwrite the value after the step.
    pending_.velocitySet = true;
}

void Rigidbody::setAngularVelocity(glm::vec3 angularVelocity) {
    angularVelocity_ = angularVelocity;
    pending_.angularVelocitySet = true;
}

void Rigidbody::addForce(glm::vec3 force, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force: pending_.force += force; break;
    // Cancels the division by mass in the step: an acceleration of 3 on a mass of 2 gathers a
    // force of 6.
    case ForceMode::Acceleration: pending_.force += force * mass; break;
    case ForceMode::Impulse: pending_.impulse += force; break;
    case ForceMode::VelocityChange: pending_.impulse += force * mass; break;
    }
}

void Rigidbody::addRelativeForce(glm::vec3 force, ForceMode mode) { addForce(rotation() * force, mode); }

void Rigidbody::addTorque(glm::vec3 torque, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force: pending_.torque += torque; break;
    // Kept apart from torque because the inertia is not known here; pushPending turns it straight
    // into angular velocity.
    case ForceMode::Acceleration: pending_.angularAcceleration += torque; break;
    case ForceMode::Impulse: pending_.angularImpulse += torque; break;
    case ForceMode::VelocityChange: pending_.angularVelocityChange += torque; break;
    }
}

void Rigidbody::addRelativeTorque(glm::vec3 torque, ForceMode mode) { addTorque(rotation() * torque, mode); }

glm::vec3 Rigidbody::position() const { return transform().position(); }

glm::quat Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::movePosition(glm::vec3 position) { pending_.targetPosition = position; }

void Rigidbody::moveRotation(glm::quat rotation) { pending_.targetRotation = rotation; }

void Rigidbody::WakeUp() { pending_.wakeUp = true; }

void Rigidbody::onEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::of(world())) physics->add(*this);
}

void Rigidbody::onDisable() {
    if (PhysicsWorld* physics = PhysicsWorld::of(world())) physics->remove(*this);
}

}  // namespace engine

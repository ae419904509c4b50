#pragma once
// How a force or torque handed to a Rigidbody is applied at the next physics step.

namespace engine {

enum class ForceMode {
    Force,           // a continuous force over the step (newtons); the body's mass matters
    Acceleration,    // a continuous acceleration over the step; the mass is ignored
    Impulse,         // an instant change of momentum (newton-seconds); the mass matters
    VelocityChange,  // an instant change of velocity; the mass is ignored
};

}  // namespace engine

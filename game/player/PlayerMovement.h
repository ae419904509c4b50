#pragma once
// The fighter's movement on the level floor: walking and running along world x, stepping in depth along world
// z, jumping with limited air control, landing, turning towards the facing and stopping at walls.
//
// Input only records what the player wants (the last direction, a jump for the next physics step, the run
// state); every physics step then turns that into the body's velocity, so the body is never moved by input
// directly. The fighter's state lives in UnitState, shared with the combat component, which owns every state
// outside MovementStates: in those states this component does nothing.
//
// World axes: joystick x > 0 moves the fighter towards -x (DIRECTION::Right), joystick y > 0 towards -z, away
// from the camera. A facing d is shown by turning the fighter to look along +z times -d.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "game/input/BUTTONSTATE.h"
#include "game/unit/DIRECTION.h"
#include "game/unit/UnitStateEnum.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {
class CapsuleCollider;
class Rigidbody;
}  // namespace engine

namespace game {

class UnitAnimator;
class UnitState;

class PlayerMovement : public engine::Component {
public:
    static constexpr std::string_view typeName = "PlayerMovement";
    static void describe(engine::TypeBuilder<PlayerMovement>& type);

    // How far the probes reach past the capsule: the ground probe's lower end and the wall probe's lift.
    static constexpr float ProbeMargin = 0.1f;
    // How long UsingMegaCombo stays set after a mega combo starts, in game seconds.
    static constexpr float MegaComboSeconds = 2.0f;

    engine::Handle<UnitAnimator> animator;           // found under the fighter when not set
    engine::Handle<engine::Rigidbody> rb;            // found on the fighter when not set
    engine::Handle<UnitState> playerState;           // found on the fighter when not set
    engine::Handle<engine::CapsuleCollider> capsule; // found on the fighter when not set; sizes the probes
    float walkSpeed = 3.0f;         // replaced at start by the speed bought for the chosen fighter
    float runSpeed = 6.0f;
    float ZSpeed = 1.5f;            // depth speed
    float JumpForce = 8.0f;         // upward take-off speed
    bool AllowDepthJumping = false; // depth steering in the air
    float AirAcceleration = 3.0f;   // air steering factor
    float AirMaxSpeed = 3.0f;       // limit of the horizontal air speed
    float rotationSpeed = 15.0f;    // turning rate on the ground, radians per second
    float jumpRotationSpeed = 30.0f;  // turning rate during a jump
    float lookAheadDistance = 0.2f; // reach of the wall probe
    float landRecoveryTime = 0.1f;  // seconds spent in LAND
    float landTime = 0.0f;          // game time of the last landing
    // The layers that count as floor and walls; content names them (["Environment"]). Empty finds no floor,
    // which is logged at start.
    engine::LayerMask CollisionLayer;
    std::string jumpUpVoice;        // sound at take-off; none for ""
    std::string jumpLandVoice;      // sound at landing; none for ""
    // The facing; starts as no direction at all (0), and only Left and Right turn the fighter.
    DIRECTION currentDirection = DIRECTION{};
    glm::vec2 inputDirection{0.0f}; // the last direction event, in joystick terms
    bool jumpInProgress = false;    // between take-off and landing
    bool UsingMegaCombo = false;    // set for 2 seconds after a mega combo starts
    bool isDead = false;            // set by the "Death" message; nothing moves afterwards
    bool JumpNextFixedUpdate = false;  // a jump asked for, made at the next physics step
    float jumpDownwardsForce = 0.3f;   // extra downward pull per step while falling
    // The states in which this component acts.
    std::vector<UNITSTATE> MovementStates{UNITSTATE::IDLE,     UNITSTATE::WALK, UNITSTATE::RUN,   UNITSTATE::JUMPING,
                                          UNITSTATE::JUMPKICK, UNITSTATE::LAND, UNITSTATE::DEFEND};

    // Stores the facing here and on the model's UnitAnimator; the turn follows in the physics steps.
    void SetDirection(DIRECTION dir);
    DIRECTION getCurrentDirection() const { return currentDirection; }
    // The jump is over without a landing (a knock-down took over).
    void CancelJump() { jumpInProgress = false; }
    // Sets UsingMegaCombo for MegaComboSeconds; the caller starts it on a component of its choice. The
    // operation "MegaCombofn" starts it on this component instead.
    engine::Routine MegaCombofn();
    // The "Death" message: nothing moves any more, and the body stops at the next physics step.
    void Death();
    // One turning step towards the facing, as a physics step makes it.
    void updateDirection() { TurnToCurrentDirection(); }

    // The listeners of the input events; subscribed while this component is enabled.
    void OnDirectionInputEvent(glm::vec2 dir, bool doubleTapActive);
    void OnInputEvent(const std::string& action, BUTTONSTATE buttonState);

    // The probes, against CollisionLayer: the floor under the fighter, and a wall ahead along the input.
    bool IsGrounded() const;
    bool WallInFront() const;

protected:
    void onEnable() override;
    void onDisable() override;
    // Takes the bought speed and finds the missing parts.
    void start() override;
    void fixedUpdate() override;

private:
    // The shared state may be acted on: the parts exist, the fighter lives and its state is a movement state.
    bool mayAct() const;
    UNITSTATE state() const;
    void setState(UNITSTATE state);
    void Jump();
    void HasLanded();
    void MoveGrounded();
    void MoveAirborne();
    void TurnToCurrentDirection();
    float gravityY() const;
    void findParts();
    // Animation parameters, through the model's UnitAnimator when there is one.
    void setBool(const std::string& name, bool value) const;
    void setFloat(const std::string& name, float value) const;
    void startMegaCombofn();
    void setDirectionByValue(int dir);

    // The game time of the last landing at full precision: landTime, a float, blurs the end of LAND by a
    // rounding error that grows with the time played.
    double landedAt_ = 0.0;
};

}  // namespace game

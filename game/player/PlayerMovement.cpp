/*
 * Steers a fighter's Rigidbody from player input. Input events mostly record wishes: the
 * direction, a pending jump, or the RUN state. The next physics step turns them into velocity,
 * heading and animator flags. Such a step does one thing: turn in place while defending, start a
 * jump, finish a landing, or move on the ground or in the air. The state sits in the UnitState
 * shared with the combat component, and outside MovementStates both the events and the physics
 * step are ignored, so a hit or an attack can take the body over.
 */
#include "game/player/PlayerMovement.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/KeyValueStore.h"
#include "game/LevelHooks.h"
#include "game/input/InputManager.h"
#include "game/progress/GlobalAudioPlayer.h"
#include "game/progress/ProgressKeys.h"
#include "game/progress/Selections.h"
#include "game/unit/UnitAnimator.h"
#include "game/unit/UnitState.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {
namespace {
constexpr glm::vec3 Up{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 Forward{0.0f, 0.0f, 1.0f};
// Used when the world has no physics: the physics world's own default.
constexpr float DefaultGravityY = -9.81f;
// Air speed below which a fighter in the air counts as falling (the top of a jump included).
constexpr float FallingSpeed = 0.1f;

// Below the lower bound gives the lower bound, else above the upper bound the upper one; unlike std::clamp it
// is defined for every pair of bounds.
float clampLowerFirst(float value, float lower, float upper) {
    if (value < lower) return lower;
    if (value > upper) return upper;
    return value;
}

// The signed turn from one heading to another about world up, in (-pi, pi].
float yawBetween(glm::vec3 from, glm::vec3 to) {
    // Headings are measured from +z towards +x. The raw difference can exceed half a turn: from
    // 170 to -170 degrees it is -340, which the remainder folds to the short way, +20.
    const float turn = std::atan2(to.x, to.z) - std::atan2(from.x, from.z);
    return static_cast<float>(std::remainder(turn, 2.0 * std::numbers::pi));
}
}  // namespace

// Two operations go to wrappers: SetDirection to setDirectionByValue, which checks a plain number
// first, and MegaCombofn to startMegaCombofn, which starts the routine.
void PlayerMovement::describe(engine::TypeBuilder<PlayerMovement>& type) {
    type.field("animator", &PlayerMovement::animator)
        .field("rb", &PlayerMovement::rb)
        .field("playerState", &PlayerMovement::playerState)
        .field("capsule", &PlayerMovement::capsule)
        .field("walkSpeed", &PlayerMovement::walkSpeed)
        .field("runSpeed", &PlayerMovement::runSpeed)
        .field("ZSpeed", &PlayerMovement::ZSpeed)
        .field("JumpForce", &PlayerMovement::JumpForce)
        .field("AllowDepthJumping", &PlayerMovement::AllowDepthJumping)
        .field("AirAcceleration", &PlayerMovement::AirAcceleration)
        .field("AirMaxSpeed", &PlayerMovement::AirMaxSpeed)
        .field("rotationSpeed", &PlayerMovement::rotationSpeed)
        .field("jumpRotationSpeed", &PlayerMovement::jumpRotationSpeed)
        .field("lookAheadDistance", &PlayerMovement::lookAheadDistance)
        .field("landRecoveryTime", &PlayerMovement::landRecoveryTime)
        .field("landTime", &PlayerMovement::landTime)
        .field("CollisionLayer", &PlayerMovement::CollisionLayer)
        .field("jumpUpVoice", &PlayerMovement::jumpUpVoice)
        .field("jumpLandVoice", &PlayerMovement::jumpLandVoice)
        .field("currentDirection", &PlayerMovement::currentDirection)
        .field("inputDirection", &PlayerMovement::inputDirection)
        .field("jumpInProgress", &PlayerMovement::jumpInProgress)
        .field("UsingMegaCombo", &PlayerMovement::UsingMegaCombo)
        .field("isDead", &PlayerMovement::isDead)
        .field("JumpNextFixedUpdate", &PlayerMovement::JumpNextFixedUpdate)
        .field("jumpDownwardsForce", &PlayerMovement::jumpDownwardsForce)
        .field("MovementStates", &PlayerMovement::MovementStates)
        .operation("SetDirection", &PlayerMovement::setDirectionByValue)
        .operation("CancelJump", &PlayerMovement::CancelJump)
        .operation("MegaCombofn", &PlayerMovement::startMegaCombofn)
        .operation("Death", &PlayerMovement::Death)
        .operation("updateDirection", &PlayerMovement::updateDirection);
}

// --- lifecycle ---

void PlayerMovement::onEnable() {
    InputManager::onDirectionInputEvent.add(this, [this](glm::vec2 dir, bool doubleTapActive) {
        OnDirectionInputEvent(dir, doubleTapActive);
    });
    InputManager::onInputEvent.add(
        this, [this](const std::string& action, BUTTONSTATE buttonState) { OnInputEvent(action, buttonState); });
}

void PlayerMovement::onDisable() {
    // The handlers capture this and are registered under it as the key, so they must be gone
    // before the component is; otherwise an event would call into a dead object.
    InputManager::onDirectionInputEvent.remove(this);
    InputManager::onInputEvent.remove(this);
}

void PlayerMovement::start() {
    // The stored speed level of the current player replaces any walkSpeed set in the scene, and is
    // 0 when the key has no value. runSpeed keeps its scene value.
    walkSpeed = world().store().getFloat(
        keys::indexed(keys::Playerspeedlevel, selections::characterSelection::currentPlayer), 0.0f);
    findParts();
    if (CollisionLayer == engine::LayerMask{})
        engine::log::error("PlayerMovement on " + object().path() +
                           ": CollisionLayer names no layer, so the fighter finds no floor and no walls");
}

void PlayerMovement::findParts() {
    // References already set are kept. The log names just the first missing part. Movement needs
    // the other three, as mayAct checks, while a missing animator only silences the animation
    // calls.
    if (!animator) animator = object().getComponentInChildren<UnitAnimator>();
    if (!rb) rb = getComponent<engine::Rigidbody>();
    if (!playerState) playerState = getComponent<UnitState>();
    if (!capsule) capsule = getComponent<engine::CapsuleCollider>();
    const std::string& name = object().name();
    if (!animator) engine::log::error("No animator found inside " + name);
    else if (!rb) engine::log::error("No Rigidbody component found on " + name);
    else if (!playerState) engine::log::error("No UnitState component found on " + name);
    else if (!capsule) engine::log::error("No Capsule Collider found on " + name);
}

// --- operations ---

void PlayerMovement::SetDirection(DIRECTION dir) {
    // Only the wanted facing changes here; the body turns towards it over the following physics
    // steps in TurnToCurrentDirection.
    currentDirection = dir;
    if (animator) animator->SetDirection(dir);
}

void PlayerMovement::setDirectionByValue(int dir) {
    // Checked before the cast, because a number such as 0 would otherwise become a DIRECTION that
    // matches no enumerator.
    if (dir != static_cast<int>(DIRECTION::Left) && dir != static_cast<int>(DIRECTION::Right) &&
        dir != static_cast<int>(DIRECTION::Up) && dir != static_cast<int>(DIRECTION::Down)) {
        engine::log::error("PlayerMovement on " + object().path() + ": SetDirection got " + std::to_string(dir) +
                           ", which is no DIRECTION (Right -1, Left 1, Up 2, Down -2); the facing is unchanged");
        return;
    }
    SetDirection(static_cast<DIRECTION>(dir));
}

engine::Routine PlayerMovement::MegaCombofn() {
    UsingMegaCombo = true;
    co_await engine::waitSeconds(MegaComboSeconds);
    UsingMegaCombo = false;
}

void PlayerMovement::startMegaCombofn() { startRoutine(MegaCombofn()); }

void PlayerMovement::Death() {
    isDead = true;
    // Stops the body once. From here on mayAct is false, so no later step of this component writes
    // a velocity.
    if (rb) rb->setVelocity(glm::vec3(0.0f));
}

// --- input ---

void PlayerMovement::OnDirectionInputEvent(glm::vec2 dir, bool doubleTapActive) {
    if (!mayAct()) return;
    // The facing follows the event before this one, so with the joystick sending every frame a turn shows
    // one event late.
    if (inputDirection.x != 0.0f) SetDirection(inputDirection.x > 0.0f ? DIRECTION::Right : DIRECTION::Left);
    // Kept until the next accepted event, and read by the physics steps for walking, air steering
    // and the wall probe. A purely vertical double tap starts no run.
    inputDirection = dir;
    if (doubleTapActive && IsGrounded() && dir.x != 0.0f) setState(UNITSTATE::RUN);
}

void PlayerMovement::OnInputEvent(const std::string& action, BUTTONSTATE buttonState) {
    if (!mayAct()) return;
    if (action == "Jump") {
        // The press is only latched, since the velocity is to change in a physics step. The ground
        // test here is what prevents a second jump in the air.
        if (buttonState == BUTTONSTATE::PRESS && IsGrounded() && state() != UNITSTATE::JUMPING)
            JumpNextFixedUpdate = true;
    } else if (action == "Run") {
        setState(UNITSTATE::RUN);
    }
}

// --- physics step ---

void PlayerMovement::fixedUpdate() {
    if (!mayAct()) return;
    // Comes before the jump test, so a jump latched just before defending stays pending until the
    // state changes.
    if (state() == UNITSTATE::DEFEND) {
        TurnToCurrentDirection();
        return;
    }
    // Returns straight after the jump: the capsule still touches the floor in this step, and the
    // landing test below would end the jump at once.
    if (JumpNextFixedUpdate) {
        Jump();
        return;
    }
    if (jumpInProgress && IsGrounded()) {
        HasLanded();
        return;
    }
    // "More than" landRecoveryTime: a landing exactly that long ago (within rounding) still recovers.
    const double sinceLanding = world().time().time() - landedAt_;
    if (state() == UNITSTATE::LAND && sinceLanding > landRecoveryTime + engine::Time::DueTolerance)
        setState(UNITSTATE::IDLE);

    // The combat component copies this animator flag every frame. Steps that returned above leave
    // it at its previous value.
    const bool grounded = IsGrounded();
    setBool("isGrounded", grounded);
    if (grounded) {
        setBool("Falling", false);
        MoveGrounded();
    } else {
        MoveAirborne();
    }
    TurnToCurrentDirection();
}

void PlayerMovement::Jump() {
    setState(UNITSTATE::JUMPING);
    jumpInProgress = true;
    JumpNextFixedUpdate = false;
    rb->setVelocity({0.0f, JumpForce, 0.0f});  // a jump keeps no walking speed
    setBool("JumpInProgress", true);
    // MoveGrounded, which otherwise keeps this flag up to date, does not run in the air.
    setBool("Run", false);
    if (animator) {
        animator->SetAnimatorTrigger("JumpUp");
        animator->ShowDustEffectJump();
    }
    if (!jumpUpVoice.empty()) GlobalAudioPlayer::PlaySFXAtPosition(jumpUpVoice, transform().position());
}

void PlayerMovement::HasLanded() {
    // Cleared first so that the next grounded step goes on to the recovery test instead of landing
    // again. The LAND state then blocks walking until fixedUpdate sets IDLE.
    jumpInProgress = false;
    setState(UNITSTATE::LAND);
    rb->setVelocity(glm::vec3(0.0f));
    landedAt_ = world().time().time();
    // A float copy; the recovery test uses landedAt_, because at 20000 seconds of game time a
    // float resolves only about 0.002 seconds.
    landTime = static_cast<float>(landedAt_);
    setFloat("MovementSpeed", 0.0f);
    setBool("JumpInProgress", false);
    setBool("JumpKickActive", false);
    setBool("Falling", false);
    if (animator) animator->ShowDustEffectLand();
    GlobalAudioPlayer::PlaySFX("FootStep");
    if (!jumpLandVoice.empty()) GlobalAudioPlayer::PlaySFXAtPosition(jumpLandVoice, transform().position());
}

void PlayerMovement::MoveGrounded() {
    if (state() == UNITSTATE::LAND) return;
    const float dt = world().time().deltaTime();
    // Horizontal speed is replaced outright below, but vertical speed carries over with one step
    // of gravity added: at -9.81 and a step of 0.02 seconds, about -0.196.
    const float verticalSpeed = rb->velocity().y + gravityY() * dt;
    const ILevelFlow* level = LevelHooks::level();
    const bool levelOver = level && level->isLevelOver();
    if (inputDirection != glm::vec2(0.0f) && !WallInFront() && !levelOver) {
        const float speed = state() == UNITSTATE::RUN ? runSpeed : walkSpeed;
        // Input right is world -x and input up is world -z, the same signs WallInFront uses.
        // Running speeds up x only; depth always uses ZSpeed.
        const glm::vec3 wanted{-speed * inputDirection.x, verticalSpeed, -inputDirection.y * ZSpeed};
        rb->setVelocity(wanted);
        setFloat("MovementSpeed", glm::length(wanted));
    } else {
        rb->setVelocity({0.0f, verticalSpeed, 0.0f});
        setFloat("MovementSpeed", 0.0f);
        // Also ends a run, so after letting go, meeting a wall or the end of the level, running
        // needs a new double tap or "Run" action.
        setState(UNITSTATE::IDLE);
    }
    setBool("Run", state() == UNITSTATE::RUN);
}

void PlayerMovement::MoveAirborne() {
    const glm::vec3 velocity = rb->velocity();
    if (velocity.y < FallingSpeed && state() != UNITSTATE::KNOCKDOWN) setBool("Falling", true);
    // Against a wall the velocity stays as it is, without steering or the extra downward pull.
    if (WallInFront()) return;
    const float dt = world().time().deltaTime();
    // Rounding makes the stick digital: with halves rounding to even, a tilt of 0.5 gives 0 and
    // 0.6 gives a full 1. At 0 the sideways speed is kept, not braked.
    const float steer = std::clamp(std::nearbyint(-inputDirection.x), -1.0f, 1.0f);
    // With AirMaxSpeed 3, AirAcceleration 3 and a step of 0.02 seconds, each step adds 0.18, so
    // full speed from rest takes 17 steps.
    const float vx =
        clampLowerFirst(velocity.x + AirMaxSpeed * steer * dt * AirAcceleration, -AirMaxSpeed, AirMaxSpeed);
    // Taken off once per step from the top of the jump on, without scaling by the step time: 0.2
    // at 50 steps a second adds 10 units of fall speed per second.
    const float down = velocity.y <= 0.0f ? jumpDownwardsForce : 0.0f;
    rb->setVelocity({vx, velocity.y - down, AllowDepthJumping ? -inputDirection.y * ZSpeed : 0.0f});
}

void PlayerMovement::TurnToCurrentDirection() {
    if (currentDirection != DIRECTION::Left && currentDirection != DIRECTION::Right) return;
    const glm::vec3 target = Forward * -facingSign(currentDirection);
    const float rate = jumpInProgress ? jumpRotationSpeed : rotationSpeed;
    // Rates are radians per second. At 15 and a step of 0.02 seconds the limit is 0.3, so a half
    // turn takes 11 steps, and the last one lands exactly on the target.
    const float maxTurn = rate * world().time().deltaTime();
    const float turn = std::clamp(yawBetween(transform().forward(), target), -maxTurn, maxTurn);
    if (turn != 0.0f) transform().setRotation(glm::angleAxis(turn, Up) * transform().rotation());
}

// --- probes ---

bool PlayerMovement::IsGrounded() const {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::of(world());
    if (!physics || !capsule) return false;
    const glm::vec3 position = transform().position();
    const float radius = capsule->radius;
    // The lower sphere reaches ProbeMargin below the fighter's origin, so a floor at the origin's
    // height is found. Without physics or a capsule the fighter counts as airborne.
    return physics->checkCapsule(position + capsule->center, position + Up * (radius - ProbeMargin), radius,
                                 CollisionLayer);
}

bool PlayerMovement::WallInFront() const {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::of(world());
    if (!physics || !capsule) return false;
    const float radius = capsule->radius;
    const glm::vec3 ahead = glm::vec3(inputDirection.x, 0.0f, inputDirection.y) * lookAheadDistance;
    // Raised so the sphere's bottom stays ProbeMargin above the origin; otherwise the floor itself
    // would count as a wall. The offset is subtracted because movement runs against the input's
    // signs.
    const glm::vec3 centre = transform().position() + Up * (radius + ProbeMargin) - ahead;
    return physics->checkSphere(centre, radius, CollisionLayer);
}

// --- helpers ---

bool PlayerMovement::mayAct() const {
    // This guard lets the step methods, state() and setState() use rb and playerState without
    // checks of their own, so new callers must pass it first.
    if (isDead || !rb || !playerState || !capsule) return false;
    return std::find(MovementStates.begin(), MovementStates.end(), state()) != MovementStates.end();
}

UNITSTATE PlayerMovement::state() const { return playerState->currentState; }

void PlayerMovement::setState(UNITSTATE state) { playerState->SetState(state); }

float PlayerMovement::gravityY() const {
    const engine::PhysicsWorld* physics = engine::PhysicsWorld::of(world());
    return physics ? physics->gravity().y : DefaultGravityY;
}

void PlayerMovement::setBool(const std::string& name, bool value) const {
    if (animator) animator->SetAnimatorBool(name, value);
}

void PlayerMovement::setFloat(const std::string& name, float value) const {
    if (animator) animator->SetAnimatorFloat(name, value);
}

}  // namespace game

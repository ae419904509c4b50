/*
 * Turns an enemy's walking, facing, attacking and hit testing into stored velocities, animator
 * requests and damage calls. WalkTo, ATTACK and Ready set enemyState first and then call Move,
 * which reads that state to decide whether horizontal speed is allowed; the result waits in
 * fixedVelocity until OnFixedUpdate hands it to the rigidbody. ATTACK copies the chosen entry into
 * lastAttack, CheckForHit later takes its box and its damage from that copy, and a timer calls
 * Ready to return to idle. OnStart has to run before the first impact, because it builds the layer
 * mask the box tests.
 */
#include "game/enemy/EnemyActions.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/unit/PoolHooks.h"
#include "game/unit/IDamagable.h"
#include "game/player/PlayerMovement.h"
#include "game/unit/UnitAnimator.h"
#include "game/enemy/EnemyManager.h"
#include "game/enemy/TextAsset.h"
#include "game/LevelHooks.h"
#include "game/progress/GlobalAudioPlayer.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace game {
namespace {
constexpr glm::vec3 Up{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 WorldX{1.0f, 0.0f, 0.0f};
// glm's quaternion constructor takes w first, so this is the identity rotation.
const glm::quat Unrotated{1.0f, 0.0f, 0.0f, 0.0f};

const std::string IdleTrigger = "Idle";
const std::string MovementSpeed = "MovementSpeed";

// The turn about y that makes a unit look along +z × dir.
float yawFacing(DIRECTION dir) { return dir == DIRECTION::Left ? 0.0f : glm::pi<float>(); }

// An angle brought into (-pi, pi].
float wrapAngle(float angle) {
    // fmod keeps the sign of its dividend, so a result at or below zero is lifted by a full turn
    // before pi is taken off again. For example -1.5 pi becomes -0.5 pi, then 1.5 pi, and returns
    // 0.5 pi; exactly -pi comes back as +pi.
    const float tau = glm::two_pi<float>();
    angle = std::fmod(angle + glm::pi<float>(), tau);
    if (angle <= 0.0f) angle += tau;
    return angle - glm::pi<float>();
}

// The direction along the ground, or zero when there is none (never a division by zero).
glm::vec3 normalizedOrZero(glm::vec3 v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : glm::vec3(0.0f);
}
}  // namespace

// Operations are registered under strings, and ATTACK schedules and cancels its timer with the
// same string "Ready", so the two must be changed together.
void EnemyActions::describe(engine::TypeBuilder<EnemyActions>& type) {
    type.field("target", &EnemyActions::target)
        .field("animator", &EnemyActions::animator)
        .field("GFX", &EnemyActions::GFX)
        .field("rb", &EnemyActions::rb)
        .field("capsule", &EnemyActions::capsule)
        .field("AttackList", &EnemyActions::AttackList)
        .field("PickRandomAttack", &EnemyActions::PickRandomAttack)
        .field("hitZRange", &EnemyActions::hitZRange)
        .field("defendChance", &EnemyActions::defendChance)
        .field("hitRecoveryTime", &EnemyActions::hitRecoveryTime)
        .field("standUpTime", &EnemyActions::standUpTime)
        .field("canDefendDuringAttack", &EnemyActions::canDefendDuringAttack)
        .field("AttackPlayerAirborne", &EnemyActions::AttackPlayerAirborne)
        .field("AttackPlayerOnCombo", &EnemyActions::AttackPlayerOnCombo)
        .field("lastAttack", &EnemyActions::lastAttack)
        .field("AttackCounter", &EnemyActions::AttackCounter)
        .field("canHitEnemies", &EnemyActions::canHitEnemies)
        .field("canHitDestroyableObjects", &EnemyActions::canHitDestroyableObjects)
        .field("lastAttackTime", &EnemyActions::lastAttackTime)
        .field("pickARandomName", &EnemyActions::pickARandomName)
        .field("enemyNamesList", &EnemyActions::enemyNamesList)
        .field("enemyName", &EnemyActions::enemyName)
        .field("Enemyimage", &EnemyActions::Enemyimage)
        .field("attackRangeDistance", &EnemyActions::attackRangeDistance)
        .field("closeRangeDistance", &EnemyActions::closeRangeDistance)
        .field("midRangeDistance", &EnemyActions::midRangeDistance)
        .field("farRangeDistance", &EnemyActions::farRangeDistance)
        .field("RangeMarging", &EnemyActions::RangeMarging)
        .field("walkSpeed", &EnemyActions::walkSpeed)
        .field("walkBackwardSpeed", &EnemyActions::walkBackwardSpeed)
        .field("sightDistance", &EnemyActions::sightDistance)
        .field("attackInterval", &EnemyActions::attackInterval)
        .field("rotationSpeed", &EnemyActions::rotationSpeed)
        .field("lookaheadDistance", &EnemyActions::lookaheadDistance)
        .field("ignoreCliffs", &EnemyActions::ignoreCliffs)
        .field("KnockdownTimeout", &EnemyActions::KnockdownTimeout)
        .field("KnockdownUpForce", &EnemyActions::KnockdownUpForce)
        .field("KnockbackForce", &EnemyActions::KnockbackForce)
        .field("HitLayerMask", &EnemyActions::HitLayerMask)
        .field("CollisionLayer", &EnemyActions::CollisionLayer)
        .field("randomizeValues", &EnemyActions::randomizeValues)
        .field("zSpreadMultiplier", &EnemyActions::zSpreadMultiplier)
        .field("range", &EnemyActions::range)
        .field("enemyTactic", &EnemyActions::enemyTactic)
        .field("enemyState", &EnemyActions::enemyState)
        .field("currentDirection", &EnemyActions::currentDirection)
        .field("targetSpotted", &EnemyActions::targetSpotted)
        .field("cliffSpotted", &EnemyActions::cliffSpotted)
        .field("wallspotted", &EnemyActions::wallspotted)
        .field("isGrounded", &EnemyActions::isGrounded)
        .field("isDead", &EnemyActions::isDead)
        .field("moveDirection", &EnemyActions::moveDirection)
        .field("distance", &EnemyActions::distance)
        .field("fixedVelocity", &EnemyActions::fixedVelocity)
        .field("updateVelocity", &EnemyActions::updateVelocity)
        .field("NoMovementStates", &EnemyActions::NoMovementStates)
        .field("HitableStates", &EnemyActions::HitableStates)
        .field("ZSpread", &EnemyActions::ZSpread)
        .field("distanceToTarget", &EnemyActions::distanceToTarget)
        .field("defendableStates", &EnemyActions::defendableStates)
        .operation("Ready", &EnemyActions::Ready)
        .operation("CheckForHit", &EnemyActions::CheckForHit)
        .operation("ATTACK", &EnemyActions::ATTACK)
        .operation("DestroyUnit", &EnemyActions::DestroyUnit);
}

// --- parts and small helpers ---

void EnemyActions::awake() {
    // References already set in the scene data win; the search only fills the empty ones. A
    // missing animator or body is just a warning, because the methods here test both before use.
    if (!animator) animator = object().getComponentInChildren<UnitAnimator>(true);
    if (!rb) rb = getComponent<engine::Rigidbody>();
    if (!capsule) capsule = getComponent<engine::CapsuleCollider>();
    if (!animator) engine::log::warning("No enemy animator found inside " + object().name());
    if (!rb) engine::log::warning("No Rigidbody component found on " + object().name());
}

float EnemyActions::now() const { return static_cast<float>(world().time().time()); }

bool EnemyActions::inState(const std::vector<UNITSTATE>& states) const {
    return std::find(states.begin(), states.end(), enemyState) != states.end();
}

void EnemyActions::setAnimatorTrigger(const std::string& name) {
    if (!animator || name.empty()) return;
    if (name != IdleTrigger && animator->animator) animator->animator->resetTrigger(IdleTrigger);
    animator->SetAnimatorTrigger(name);
}

void EnemyActions::setAnimatorFloat(const std::string& name, float value) {
    if (animator) animator->SetAnimatorFloat(name, value);
}

void EnemyActions::setAnimatorBool(const std::string& name, bool value) {
    if (animator) animator->SetAnimatorBool(name, value);
}

// A world without physics still gets a usable downward pull, so Move needs no special case.
float EnemyActions::gravityY() const {
    const engine::PhysicsWorld* physics = engine::PhysicsWorld::of(world());
    return physics ? physics->gravity().y : -9.81f;
}

void EnemyActions::playSound(const std::string& name) const {
    GlobalAudioPlayer::PlaySFXAtPosition(name, transform().position());
}

// Only one request is held: a second call before the next physics step replaces the first.
void EnemyActions::SetVelocity(glm::vec3 v) {
    fixedVelocity = v;
    updateVelocity = true;
}

// --- moves ---

void EnemyActions::Ready() {
    // The state has to be IDLE before Move runs, since IDLE is in the default NoMovementStates and
    // Move then drops the horizontal speed.
    enemyState = UNITSTATE::IDLE;
    setAnimatorTrigger(IdleTrigger);
    setAnimatorFloat(MovementSpeed, 0.0f);
    Move(glm::vec3(0.0f), 0.0f);
}

void EnemyActions::Move(glm::vec3 vector, float speed) {
    const float vertical = rb ? rb->velocity().y : 0.0f;
    // Standing keeps the vertical velocity, so that an enemy told to stand while in the air still falls.
    if (inState(NoMovementStates)) {
        SetVelocity({0.0f, vertical, 0.0f});
        return;
    }
    const float step = world().time().fixedDeltaTime();
    // Walking adds one physics step of gravity to the body's current vertical speed. With a step
    // of 0.02 s and gravity of -9.81 that is about -0.196 per call.
    SetVelocity({vector.x * speed, vertical + gravityY() * step, vector.z * speed});
}

// Records the side and tells the model, but leaves the unit's rotation alone; LookAtTarget turns
// it gradually and TurnToDir at once.
void EnemyActions::setFacing(DIRECTION dir) {
    currentDirection = dir;
    if (animator) animator->SetDirection(dir);
}

void EnemyActions::LookAtTarget(const engine::SceneObject* t) {
    if (!t) return;
    // Right is the side of smaller x. A target at exactly the same x counts as Left here, whereas
    // faceAtOnce picks Right for it.
    setFacing(t->transform().position().x < transform().position().x ? DIRECTION::Right : DIRECTION::Left);
    const glm::vec3 forward = transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    // The yaw is read from the forward vector on the ground plane, and the new rotation is built
    // from yaw alone, so any tilt is dropped.
    const float yaw = std::atan2(forward.x, forward.z);
    const float turn = wrapAngle(yawFacing(currentDirection) - yaw);
    // Wrapping the difference makes the turn take the shorter way, and the clamp limits it to this
    // frame's share. At 15 radians per second and 1/60 s a frame turns at most 0.25 radians, so a
    // half turn takes 13 frames. std::clamp needs a non-negative bound, so rotationSpeed must not
    // be negative.
    const float most = rotationSpeed * world().time().deltaTime();
    transform().setRotation(glm::angleAxis(yaw + std::clamp(turn, -most, most), Up));
}

void EnemyActions::TurnToDir(DIRECTION dir) {
    if (dir != DIRECTION::Left && dir != DIRECTION::Right) return;
    transform().setRotation(glm::angleAxis(yawFacing(dir), Up));
}

void EnemyActions::faceAtOnce(const engine::SceneObject* other) {
    // With no other object the enemy faces Right.
    const bool onTheLeft = other && other->transform().position().x > transform().position().x;
    setFacing(onTheLeft ? DIRECTION::Left : DIRECTION::Right);
    TurnToDir(currentDirection);
}

// Reads the stored distance rather than measuring it, so that field must be up to date before the
// call. With a proximityRange of 3 and a movementMargin of 1 the enemy approaches from 3 upwards,
// backs off at 2 or less, and stands in between, which keeps it from switching direction at a
// single threshold.
void EnemyActions::WalkTo(float proximityRange, float movementMargin) {
    const engine::SceneObject* fighter = target.get();
    LookAtTarget(fighter);
    enemyState = UNITSTATE::WALK;
    if (!fighter) return;

    float depthOffset = ZSpread;
    // An engaging enemy may not aim further off in depth than its attack reach: a ZSpread of 2
    // with an attackRangeDistance of 1.4 becomes 1.4, and a negative one becomes 0. Other tactics
    // use the spread unchanged.
    if (enemyTactic == ENEMYTACTIC::ENGAGE) depthOffset = std::clamp(depthOffset, 0.0f, attackRangeDistance);
    const glm::vec3 v = fighter->transform().position() - (transform().position() + glm::vec3(0.0f, 0.0f, depthOffset));

    auto walk = [&](glm::vec3 direction, float speed) {
        // Stored before the probes run, because they look along moveDirection. It therefore
        // changes even when the walk is refused.
        moveDirection = direction;
        const glm::vec3 heading = normalizedOrZero(moveDirection);
        if (heading == glm::vec3(0.0f)) return false;  // already on the line it would walk along
        if (!IsGrounded() || WallSpotted() || PitfallSpotted()) return false;
        Move(heading, speed);
        // This is the velocity the body has now, not the one Move has just stored, so the
        // animation follows real motion. The value sent is the squared speed: 1.95 units per
        // second gives about 3.8, and animator thresholds must be set on that scale.
        const glm::vec3 velocity = rb ? rb->velocity() : glm::vec3(0.0f);
        setAnimatorFloat(MovementSpeed, glm::dot(velocity, velocity));
        return true;
    };
    // A refused approach falls through to the standing code below. Backing off uses x only, so the
    // enemy keeps its depth while it retreats.
    if (distance >= proximityRange && walk({v.x, 0.0f, v.z}, walkSpeed)) return;
    if (distance <= proximityRange - movementMargin && walk({-v.x, 0.0f, 0.0f}, walkBackwardSpeed)) return;
    Move(glm::vec3(0.0f), 0.0f);
    setAnimatorFloat(MovementSpeed, 0.0f);
}

void EnemyActions::ATTACK() {
    const engine::SceneObject* fighter = target.get();
    if (const PlayerMovement* movement = fighter ? fighter->getComponent<PlayerMovement>() : nullptr) {
        // These refusals come before any change of state or of lastAttackTime, so a refused attack
        // does not restart the waiting interval.
        if (!AttackPlayerAirborne && movement->jumpInProgress) return;
        if (!AttackPlayerOnCombo && movement->UsingMegaCombo) return;
    }
    if (AttackList.empty()) {
        // Nothing to attack with would leave the enemy in ATTACK for ever; it waits instead.
        if (!warnedNoAttacks_) engine::log::error(object().path() + ": EnemyActions has an empty AttackList");
        warnedNoAttacks_ = true;
        lastAttackTime = now();
        return;
    }
    // Set before Move, which would otherwise still allow horizontal speed. LookAtTarget then picks
    // the side and TurnToDir completes the turn that the rate limit may have left unfinished.
    enemyState = UNITSTATE::ATTACK;
    Move(glm::vec3(0.0f), 0.0f);
    LookAtTarget(fighter);
    TurnToDir(currentDirection);

    const int count = static_cast<int>(AttackList.size());
    if (PickRandomAttack) AttackCounter = world().random().range(0, count);
    // Adding count before the second remainder handles negative counters: with 3 attacks, -1 gives
    // -1, then 2, and 4 gives 1.
    AttackCounter = ((AttackCounter % count) + count) % count;  // a counter from content stays in the list
    DamageObject& chosen = AttackList[static_cast<std::size_t>(AttackCounter)];
    // Must be set before the copy into lastAttack, since CheckForHit passes that copy on to the
    // victims.
    chosen.inflictor = &object();
    setAnimatorTrigger(chosen.animTrigger);
    lastAttackTime = now();
    lastAttack = chosen;
    hasLastAttack_ = true;
    // A Ready timer left from an earlier attack would end this one too soon, so it is cancelled
    // before the new one is set.
    cancelInvoke("Ready");
    invoke("Ready", chosen.duration);
    // In list order the counter already points at the next attack, wrapping from the last entry to
    // 0. After a random draw it stays on the drawn entry.
    if (!PickRandomAttack) AttackCounter = (AttackCounter + 1) % count;
}

void EnemyActions::CheckForHit() {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::of(world());
    // Before the first attack lastAttack holds no chosen entry, so an early animation event does
    // nothing.
    if (!hasLastAttack_ || !physics) return;
    // The box lies in front of the enemy by its facing side, not by its current rotation. A
    // collDistance of 1.5 puts the centre 1.5 towards +x when facing Left and 1.5 towards -x when
    // facing Right.
    const glm::vec3 center = transform().position() + Up * lastAttack.collHeight +
                             WorldX * (lastAttack.collDistance * facingSign(currentDirection));
    // Half sizes: a CollSize of 1.5 and a hitZRange of 2 give 0.75, 0.75 and 1. The box stays
    // aligned with the world axes.
    const glm::vec3 halfExtents{lastAttack.CollSize / 2.0f, lastAttack.CollSize / 2.0f, hitZRange / 2.0f};
    physics->overlapBox(center, halfExtents, Unrotated, HitLayerMask, hitBoxColliders_);

    // Each object once, and held by handle: a hit may remove what the next one would reach.
    hitBoxTargets_.clear();
    for (engine::Collider* collider : hitBoxColliders_) {
        engine::SceneObject* found = &collider->object();
        if (found == &object()) continue;
        // An object with several colliders in the box would otherwise take the same attack several
        // times.
        if (std::find(hitBoxTargets_.begin(), hitBoxTargets_.end(), found) == hitBoxTargets_.end())
            hitBoxTargets_.emplace_back(found);
    }
    const DamageObject attack = lastAttack;  // a hit taken in return may start a new attack
    for (const auto& handle : hitBoxTargets_) {
        engine::SceneObject* victim = handle.get();
        if (!victim) continue;
        if (IDamagable<DamageObject>* damagable = findDamagable(*victim)) damagable->Hit(attack);
    }
}

// --- start-up ---

std::string EnemyActions::GetRandomName() {
    const TextAsset* names =
        enemyNamesList.empty() ? nullptr : world().resources().load<TextAsset>(enemyNamesList);
    if (!names) {
        engine::log::warning("no list of names was found, please create 'EnemyNames.txt' that contains a list of "
                             "enemy names and put it in the 'Resources' folder.");
        return "";
    }
    std::vector<std::string_view> entries;
    std::string_view rest = names->text;
    while (true) {
        // Each line-end character cuts on its own, so "Ann\r\nBob" gives "Ann", an empty entry and
        // "Bob". Even an empty text yields one entry, which keeps the range of the draw below from
        // being empty.
        const std::size_t cut = rest.find_first_of("\r\n");
        entries.push_back(rest.substr(0, cut));
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    // Empty entries are drawn again rather than filtered out; the limit on draws ends the loop
    // when the list holds nothing else.
    for (int draw = 0; draw < NameDraws; ++draw) {
        const std::string_view entry = entries[static_cast<std::size_t>(
            world().random().range(0, static_cast<int>(entries.size())))];
        if (!entry.empty()) return std::string(entry);
    }
    return "";
}

// The factors multiply the fields in place, so a second call would vary already varied values. An
// attackInterval of 1.2 ends between 0.84 and 1.8.
void EnemyActions::SetRandomValues() {
    engine::Random& random = world().random();
    walkSpeed *= random.range(0.8f, 1.2f);
    walkBackwardSpeed *= random.range(0.8f, 1.2f);
    attackInterval *= random.range(0.7f, 1.5f);
    KnockdownTimeout *= random.range(0.7f, 1.5f);
    KnockdownUpForce *= random.range(0.8f, 1.2f);
    KnockbackForce *= random.range(0.7f, 1.5f);
}

void EnemyActions::OnStart() {
    if (pickARandomName) enemyName = GetRandomName();
    if (!target) target = world().findWithTag("Player");
    EnemyManager::getActiveEnemies();
    // The search keeps ATTACK from being added twice when the content lists it already or OnStart
    // runs again.
    if (canDefendDuringAttack &&
        std::find(defendableStates.begin(), defendableStates.end(), UNITSTATE::ATTACK) == defendableStates.end())
        defendableStates.push_back(UNITSTATE::ATTACK);
    resolveHitLayers();
}

// Builds the mask from nothing, replacing any value set in the content. A later change of
// canHitEnemies or canHitDestroyableObjects has no effect until this runs again. An unknown layer
// adds an empty mask, so the other layers still work.
void EnemyActions::resolveHitLayers() {
    const engine::Layers& layers = world().layers();
    auto layer = [&](std::string_view name) {
        const int index = layers.nameToLayer(name);
        if (index < 0)
            engine::log::error(object().path() + ": no layer is named \"" + std::string(name) +
                               "\"; the enemy's attacks miss what would be on it");
        return index < 0 ? engine::LayerMask{} : engine::LayerMask::of(index);
    };
    HitLayerMask = layer("Player");
    if (canHitEnemies) HitLayerMask = HitLayerMask | layer("Enemy");
    if (canHitDestroyableObjects) HitLayerMask = HitLayerMask | layer("DestroyableObject");
}

// --- the end ---

void EnemyActions::DestroyUnit() {
    // An enabled EnemyGroup is one such listener. With none, the level's progress does not advance
    // either.
    if (!OnUnitDestroy.hasListeners()) return;
    if (ILevelFlow* level = LevelHooks::level()) level->increaseprogress();
    OnUnitDestroy.raise(&object());
}

void EnemyActions::ShowHitEffectAtPosition(glm::vec3 pos) {
    // The level's pool serves the effect when it holds one, so a fight's many hits build no new objects.
    if (IObjectPool* pool = PoolHooks::pool(); pool && pool->hasTag("HitEffect")) {
        (void)pool->SpawnFromPool("HitEffect", pos, Unrotated);
        return;
    }
    if (!hitEffectLooked_) {
        // Marked before the search, so a missing prototype is looked for once and not again at
        // every hit.
        hitEffectLooked_ = true;
        hitEffect_ = world().resources().findPrototype("HitEffect");
    }
    if (hitEffect_) world().instantiate(*hitEffect_, pos, Unrotated);
}

// --- physics step and late update ---

void EnemyActions::OnFixedUpdate() {
    // Without a new request the body keeps the velocity that physics gave it. The flag is cleared
    // so that one request is applied once and does not override later forces.
    if (!updateVelocity) return;
    updateVelocity = false;
    if (rb) rb->setVelocity(fixedVelocity);
}

// Hands root motion from the model to the unit: the model's local offset is added to the unit's
// position, signed by facing, and then zeroed, so the next frame adds only new motion. An offset
// of 0.05 in x moves the unit towards +x when it faces Left.
void EnemyActions::OnLateUpdate() {
    if (!animator || !animator->animator || !animator->animator->applyRootMotion) return;
    engine::Transform& model = animator->transform();
    // If the model shares the unit's own transform, its local position is the unit's placement,
    // and zeroing it would throw the unit to the origin.
    if (&model == &transform() || model.localPosition == glm::vec3(0.0f)) return;
    transform().setPosition(transform().position() + model.localPosition * facingSign(currentDirection));
    model.localPosition = glm::vec3(0.0f);
}

}  // namespace game

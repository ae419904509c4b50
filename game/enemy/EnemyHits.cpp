// How an enemy takes hits: blocking by chance, the hit reaction, the knock-down and the hit on the ground.

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/CameraEffects.h"
#include "game/unit/HealthSystem.h"
#include "game/unit/UnitAnimator.h"
#include "game/enemy/EnemyActions.h"
#include "game/enemy/EnemyManager.h"

#include <string>

namespace game {
namespace {
const std::string HitTriggers[] = {"Hit1", "Hit2"};

void slowMotion(engine::World& world, float seconds) { slowMotionOnMainCamera(world, seconds); }
}  // namespace

// Ends the pending Ready call and the running routines, such as a knock-down under way, so that
// nothing begun by an earlier hit changes the state during the new reaction.
void EnemyActions::stopEverything() {
    cancelInvoke();
    stopAllRoutines();
    if (animator) animator->stopAllRoutines();
}

void EnemyActions::Hit(DamageObject d) {
    if (!inState(HitableStates)) return;
    // Turned away before stopEverything, so a standing attack on a lying enemy leaves its wait to
    // stand up running.
    if (enemyState == UNITSTATE::KNOCKDOWNGROUNDED && !d.isGroundAttack) return;

    stopEverything();
    Move(glm::vec3(0.0f), 0.0f);
    lastAttackTime = now();  // a full attackInterval passes before the next attack

    // The draw runs from 0 to 99, so a defendChance of 30 blocks on 0 to 29, 30 times in 100. A
    // blocked hit returns before any damage, hit sound or camera shake.
    if (!d.DefenceOverride && inState(defendableStates) && world().random().range(0, 100) < defendChance) {
        Defend();
        return;
    }

    engine::SceneObject* inflictor = d.inflictor.get();
    const glm::vec3 here = transform().position();
    playSound(d.hitSFX);
    // The effect sits on the enemy's x and z but is measured from the attacker's height: an
    // attacker at y 1 with a collHeight of 1.5 puts it at 2.5.
    const float inflictorHeight = inflictor ? inflictor->transform().position().y : here.y;
    ShowHitEffectAtPosition({here.x, inflictorHeight + d.collHeight, here.z});
    if (animator) animator->CamShake(HitShakeIntensity);
    if (d.slowMotionEffect) slowMotion(world(), HitSlowMotionSeconds);

    if (auto* health = getComponent<HealthSystem>()) {
        health->SubstractHealth(d.damage);
        // A killing hit ends here, so neither a new state nor a Ready call follows the death.
        if (health->isDead()) return;  // the death message has been sent
    }

    if (enemyState == UNITSTATE::KNOCKDOWNGROUNDED) {
        enemyState = UNITSTATE::GROUNDHIT;
        startRoutine(GroundHit());
        return;
    }

    faceAtOnce(inflictor);
    if (d.knockDown) {
        startRoutine(KnockDownSequence(d.inflictor));
        return;
    }
    // The upper bound of range is left out, so the index is 0 or 1.
    setAnimatorTrigger(HitTriggers[world().random().range(0, 2)]);
    enemyState = UNITSTATE::HIT;
    LookAtTarget(inflictor);
    if (animator) animator->AddForce(-KnockbackForce);
    if (enemyTactic != ENEMYTACTIC::ENGAGE) EnemyManager::setAgressive(&object());
    // Another accepted hit before this fires cancels it and starts the recovery time anew.
    invoke("Ready", hitRecoveryTime);
}

void EnemyActions::Defend() {
    enemyState = UNITSTATE::DEFEND;
    if (animator) animator->ShowDefendEffect();
    setAnimatorTrigger("Defend");
    playSound("DefendHit");
    if (animator) animator->SetDirection(currentDirection);
}

// Takes a handle and not a pointer, because the attacker may be gone by the time the first physics
// step has passed. The state runs from KNOCKDOWN through KNOCKDOWNGROUNDED to STANDUP.
engine::Routine EnemyActions::KnockDownSequence(engine::Handle<engine::SceneObject> inflictor) {
    enemyState = UNITSTATE::KNOCKDOWN;
    co_await engine::waitFixedStep();

    DIRECTION dir = DIRECTION::Left;
    if (inflictor)
        dir = inflictor->transform().position().x > transform().position().x ? DIRECTION::Left : DIRECTION::Right;
    setFacing(dir);
    TurnToDir(dir);
    setAnimatorTrigger("KnockDown_Up");

    // Pushes again on every physics step until the probe loses the ground. If the enemy still
    // touched it, the wait for the landing below would end at once.
    while (IsGrounded()) {
        SetVelocity({KnockbackForce * -facingSign(dir), KnockdownUpForce, 0.0f});
        co_await engine::waitFixedStep();
    }
    while (rb && rb->velocity().y >= 0.0f) co_await engine::waitFixedStep();

    setAnimatorTrigger("KnockDown_Down");
    while (!IsGrounded()) co_await engine::waitFixedStep();

    setAnimatorTrigger("KnockDown_End");
    playSound("Drop");
    setAnimatorFloat("MovementSpeed", 0.0f);
    if (animator) animator->ShowDustEffectLand();
    // From here on Hit lets only ground attacks through, and answers them with GroundHit in place
    // of this routine.
    enemyState = UNITSTATE::KNOCKDOWNGROUNDED;
    Move(glm::vec3(0.0f), 0.0f);
    if (animator) {
        animator->CamShake(KnockdownShakeIntensity);
        animator->ShowDustEffectLand();
    }

    // Slide out of the fall, over half a second of physics steps.
    const glm::vec3 from = rb ? rb->velocity() : glm::vec3(0.0f);
    const float step = world().time().fixedDeltaTime();
    for (float t = 0.0f; t < 1.0f; t += step * 2.0f) {
        // Read anew each step, so the slide brakes x and z without freezing a fall. With from.x at
        // 4, the speed along x is 2 when t is 0.5.
        const float vertical = rb ? rb->velocity().y : 0.0f;
        SetVelocity(glm::mix(glm::vec3(from.x, vertical + gravityY() * step, from.z), glm::vec3(0.0f, vertical, 0.0f),
                             t));
        co_await engine::waitFixedStep();
    }

    Move(glm::vec3(0.0f), 0.0f);
    co_await engine::waitSeconds(KnockdownTimeout);
    enemyState = UNITSTATE::STANDUP;
    setAnimatorTrigger("StandUp");
    invoke("Ready", standUpTime);
}

engine::Routine EnemyActions::GroundHit() {
    cancelInvoke();
    playSound("EnemyGroundPunchHit");
    setAnimatorTrigger("GroundHit");
    // Lying again at once, so that the next ground attack finds it down and restarts the wait.
    if (!isDead) enemyState = UNITSTATE::KNOCKDOWNGROUNDED;
    co_await engine::waitSeconds(KnockdownTimeout);
    // Asked again because the enemy may have died during the wait, and a dead one must not stand
    // up.
    if (isDead) co_return;
    enemyState = UNITSTATE::STANDUP;
    setAnimatorTrigger("StandUp");
    invoke("Ready", standUpTime);
}

}  // namespace game

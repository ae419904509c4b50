/*
 * Runs one activation of a pooled power. onEnable resets the per-activation state and starts two
 * routines, one arming the contact area and one hiding the object. Trigger and collision contacts
 * both lead to touch, which deals the damage, holds the enemy's body and, on the first hit,
 * replaces the end timer. Hiding the object leads to onDisable, which frees the bodies still
 * listed in held_. Damage is not part of the reset: once a fighter has been found, the value is
 * kept for later activations.
 */
#include "game/projectiles/SpecialPower.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/camera/CamSlowMotionDelay.h"
#include "game/player/PlayerCombat.h"
#include "game/player/PlayerMovement.h"
#include "game/unit/HealthSystem.h"
#include "game/unit/UnitAnimator.h"

#include <algorithm>

namespace game {
namespace {

const std::string HitTriggers[] = {"Hit1", "Hit2"};

// Constraints alone would leave the old speed stored in the body, so the velocity is cleared too.
void holdBody(engine::Rigidbody& body) {
    body.freezePositionX = body.freezePositionY = body.freezePositionZ = true;
    body.setFreezeRotation(true);
    body.setVelocity(glm::vec3(0.0f));
}

// Frees the body FreezeSeconds after its contact; owned by the enemy's own health component, so the release
// happens whatever becomes of the power meanwhile.
engine::Routine releaseLater(engine::Handle<engine::Rigidbody> body, float seconds) {
    co_await engine::waitSeconds(seconds);
    if (engine::Rigidbody* held = body.get()) releaseUnitBody(*held);
}

}  // namespace

// This sets a fixed state and does not restore an earlier one: a position axis that was frozen
// before the hold is free afterwards. Calling it twice gives the same result.
void releaseUnitBody(engine::Rigidbody& body) {
    body.freezePositionX = body.freezePositionY = body.freezePositionZ = false;
    body.setFreezeRotation(false);
    body.setFreezeRotation(true);
}

void SpecialPower::readDamage() {
    const engine::SceneObject* player = world().findWithTag("Player");
    // The pool makes its copies (and so enables them) before any fighter is placed: the first activation
    // with a fighter in play is the one that counts.
    if (!player) return;
    // Set before the attack is looked up, so a fighter without one is warned about once per copy
    // and Damage keeps its configured value from then on.
    damageRead_ = true;
    const PlayerCombat* combat = player->getComponent<PlayerCombat>();
    if (!combat || combat->SpecialPower.empty()) {
        engine::log::warning(object().path() + ": no fighter with a special-power attack; the power's damage stays " +
                             std::to_string(Damage));
        return;
    }
    Damage = combat->SpecialPower.front().damage;
}

void SpecialPower::onEnable() {
    if (!damageRead_) readDamage();
    hitThisActivation_ = false;
    hitCount = 0;
    // A reused copy comes back with the area still enabled from its last activation, so it is
    // switched off here until armRoutine enables it.
    if (engine::BoxCollider* area = Collider.get()) area->setEnabled(false);
    if (isProjectileObject) {
        const engine::SceneObject* player = world().findWithTag("Player");
        const PlayerMovement* movement = player ? player->getComponent<PlayerMovement>() : nullptr;
        const PlayerCombat* combat = player ? player->getComponent<PlayerCombat>() : nullptr;
        DIRECTION facing = movement ? movement->currentDirection : DIRECTION::Left;
        // A fighter that has not walked yet has no movement facing: it faces the way its attacks do.
        if (facing != DIRECTION::Left && facing != DIRECTION::Right && combat) facing = combat->currentDirection;
        // Only Right flies right; with no player, or no usable facing from either component, the
        // power flies left.
        direction = facing == DIRECTION::Right ? DIRECTION::Right : DIRECTION::Left;
        if (auto* body = getComponent<engine::Rigidbody>())
            body->setVelocity({speed * facingSign(direction), 0.0f, 0.0f});
        else engine::log::warning("No Rigidbody component found on " + object().name());
    }
    startRoutine(armRoutine());
    // The id is kept so that the first hit can stop this timer and start another.
    endTimer_ = startRoutine(endRoutine(ActiveSeconds));
}

// An enemy's own releaseLater may still run after this and free the same body again, which changes
// nothing if it has not been held anew.
void SpecialPower::onDisable() {
    // Deactivation stops this power's routines; no enemy it holds stays frozen.
    for (engine::Handle<engine::Rigidbody>& body : held_)
        if (engine::Rigidbody* held = body.get()) releaseUnitBody(*held);
    held_.clear();
}

engine::Routine SpecialPower::armRoutine() {
    co_await engine::waitSeconds(timetodisappear);
    if (engine::BoxCollider* area = Collider.get()) area->setEnabled(true);
}

engine::Routine SpecialPower::endRoutine(float seconds) {
    co_await engine::waitSeconds(seconds);
    object().setActive(false);
}

// Both kinds of contact share one path, so the power hits whether its contact arrives as a trigger
// or as a collision.
void SpecialPower::onTriggerEnter(engine::Collider& other) { touch(other.object()); }

void SpecialPower::onCollisionEnter(const engine::Collision& collision) {
    if (collision.object) touch(*collision.object);
}

void SpecialPower::touch(engine::SceneObject& other) {
    if (other.tag() != "Enemy") return;
    // Recorded before the health test, so Target can name an enemy that took no damage.
    Target = &other;
    HealthSystem* health = other.getComponent<HealthSystem>();
    // An enemy already at zero is neither counted nor held, and does not affect the end timer.
    if (!health || health->CurrentHp == 0.0f) return;

    health->SubstractHealth(Damage);
    ++hitCount;
    UnitAnimator* model = other.getComponentInChildren<UnitAnimator>();
    if (model) model->ShowHitEffectElectric(HitEffect);
    if (activateSlowMotionOnHit) {
        if (engine::Camera* camera = engine::findMainCamera(world()))
            if (auto* slowMotion = camera->getComponent<CamSlowMotionDelay>())
                slowMotion->StartSlowMotionDelay(effectDuration);
    }
    // The bound 2 goes with the two entries of HitTriggers and has to change with them.
    if (model) model->SetAnimatorTrigger(HitTriggers[world().random().range(0, 2)]);

    if (engine::Rigidbody* body = other.getComponent<engine::Rigidbody>()) {
        holdBody(*body);
        // An enemy touched again is already listed, so held_ keeps one handle per body.
        if (std::find(held_.begin(), held_.end(), engine::Handle<engine::Rigidbody>(body)) == held_.end())
            held_.emplace_back(body);
        // With the health component inactive no release is scheduled, and the body stays held
        // until onDisable frees it.
        if (health->isActiveAndEnabled()) health->startRoutine(releaseLater(body, FreezeSeconds));
    } else {
        engine::log::warning("No Rigidbody component found on " + other.name());
    }
    // Only the first hit moves the end, which can come sooner or later than planned: a hit at 0.5
    // s ends the power at 2.0 s, a hit at 2.5 s at 4.0 s, instead of 3.0 s. Later hits leave that
    // time alone.
    if (!hitThisActivation_) {
        hitThisActivation_ = true;
        stopRoutine(endTimer_);
        endTimer_ = startRoutine(endRoutine(FreezeSeconds));
    }
}

}  // namespace game

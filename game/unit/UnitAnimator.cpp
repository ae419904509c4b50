/*
 * Carries out what a unit's model asks for during its animations. The model normally sits below
 * the unit's object, so combat calls and "Ready" go up to the parent, while effects and positioned
 * sounds start from the model's own position. awake() settles the facing, the player flag and the
 * animator that the other methods rely on. Pushes and the closing flicker run as routines across
 * frames, so they hold handles and test them again after waiting, as the objects may be gone by
 * then.
 */
#include "game/unit/UnitAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/CameraEffects.h"
#include "game/maths/MathUtilities.h"
#include "game/progress/GlobalAudioPlayer.h"
#include "game/unit/DamageObject.h"
#include "game/unit/IFighterCombat.h"
#include "game/unit/IProjectile.h"
#include "game/unit/PoolHooks.h"
#include "game/unit/IUnitCombat.h"
#include "game/unit/ProjectileSpawnPos.h"
#include "game/unit/Weapon.h"

#include <cmath>
#include <vector>

namespace game {
namespace {
constexpr glm::vec3 Up{0.0f, 1.0f, 0.0f};
// glm::quat takes w first, so this is the identity rotation.
const glm::quat Unrotated{1.0f, 0.0f, 0.0f, 0.0f};

// The flicker blinks from this rate to the next (radians of the blink wave per game second) over its 2 seconds.
constexpr float FlickerStartRate = 15.0f;
constexpr float FlickerEndRate = 35.0f;
// The flicker's progress runs from 0 to 1, so 0.5 per second makes it last 1 / 0.5 = 2 seconds.
constexpr float FlickerProgressPerSecond = 0.5f;
}  // namespace

// Only what is listed as an operation can be reached by name. The bool and float setters and the
// flicker are not, so they need a direct C++ call.
void UnitAnimator::describe(engine::TypeBuilder<UnitAnimator>& type) {
    type.field("currentDirection", &UnitAnimator::currentDirection)
        .field("DustEffectLand", &UnitAnimator::DustEffectLand)
        .field("DustEffectJump", &UnitAnimator::DustEffectJump)
        .field("HitEffect", &UnitAnimator::HitEffect)
        .field("DefendEffect", &UnitAnimator::DefendEffect)
        .field("AudioName", &UnitAnimator::AudioName)
        .field("animator", &UnitAnimator::animator)
        .field("isplayer", &UnitAnimator::isplayer)
        .operation("SetAnimatorTrigger", &UnitAnimator::SetAnimatorTrigger)
        .operation("Ready", &UnitAnimator::Ready)
        .operation("Check4Hit", &UnitAnimator::Check4Hit)
        .operation("SpecialPower", &UnitAnimator::SpecialPower)
        .operation("SpawnProjectile", &UnitAnimator::SpawnProjectile)
        .operation("PlayVoice", &UnitAnimator::PlayVoice)
        .operation("PlayVoiceEvent", &UnitAnimator::PlayVoiceEvent)
        .operation("PlaySFX", &UnitAnimator::PlaySFX)
        .operation("ShowHitEffect", &UnitAnimator::ShowHitEffect)
        .operation("ShowDefendEffect", &UnitAnimator::ShowDefendEffect)
        .operation("ShowDustEffectLand", &UnitAnimator::ShowDustEffectLand)
        .operation("ShowDustEffectJump", &UnitAnimator::ShowDustEffectJump)
        .operation("ShowHitEffectElectric", &UnitAnimator::ShowHitEffectElectric)
        .operation("CamShake", &UnitAnimator::CamShake)
        .operation("AddForce", &UnitAnimator::AddForce);
}

// Facing and isplayer are overwritten here whatever content set them to; an animator already
// assigned is kept.
void UnitAnimator::awake() {
    currentDirection = DIRECTION::Right;
    const engine::SceneObject* parent = object().parent();
    isplayer = parent && parent->compareTag("Player");
    if (!animator) animator = getComponent<engine::Animator>();
    if (!animator) engine::log::warning("No animator found on " + object().path());
}

// The parent when there is one, otherwise the model itself, so callers always get an object.
engine::SceneObject& UnitAnimator::unitObject() const {
    engine::SceneObject* parent = object().parent();
    return parent ? *parent : object();
}

// --- animation parameters ---

void UnitAnimator::SetAnimatorTrigger(const std::string& name) {
    if (animator) animator->setTrigger(name);
}

void UnitAnimator::SetAnimatorBool(const std::string& name, bool value) {
    if (animator) animator->setBool(name, value);
}

void UnitAnimator::SetAnimatorFloat(const std::string& name, float value) {
    if (animator) animator->setFloat(name, value);
}

// --- animation events ---

void UnitAnimator::Ready() {
    // A model without a parent is its own unit, and would hear its own "Ready" again.
    if (engine::SceneObject* parent = object().parent()) parent->sendMessage("Ready");
}

// Only the parent is searched, so a model without one reports missing combat even if it carries
// such a component itself.
void UnitAnimator::Check4Hit() {
    const engine::SceneObject* parent = object().parent();
    IUnitCombat* combat = parent ? parent->getComponent<IUnitCombat>() : nullptr;
    if (!combat) {
        reportMissingCombat();
        return;
    }
    combat->CheckForHit();
}

void UnitAnimator::SpecialPower(const std::string& Powername) {
    // An enemy's model may share this event; leaving first keeps it from logging a missing
    // component.
    if (!isplayer) return;
    const engine::SceneObject* parent = object().parent();
    IFighterCombat* combat = parent ? parent->getComponent<IFighterCombat>() : nullptr;
    if (!combat) {
        reportMissingCombat();
        return;
    }
    combat->InstianteFireBall(Powername);
}

void UnitAnimator::reportMissingCombat() const {
    const std::string& name = unitObject().name();
    if (isplayer) engine::log::warning("no player combat component found on gameObject '" + name + "'.");
    else engine::log::warning("no enemy AI component found on gameObject '" + name + "'.");
}

// Each lookup that fails ends the launch before anything is created. A parent without fighter
// combat is passed over silently; a missing bone or prototype is logged.
void UnitAnimator::SpawnProjectile(const std::string& name) {
    const engine::SceneObject* parent = object().parent();
    const IFighterCombat* combat = parent ? parent->getComponent<IFighterCombat>() : nullptr;
    if (!combat) return;

    const engine::SceneObject* weaponBone = combat->GetWeaponBone();
    if (!weaponBone) {
        engine::log::warning("no weaponBone set on the player combat component of gameObject '" + parent->name() +
                             "'; projectile '" + name + "' not launched.");
        return;
    }
    glm::vec3 spawnPoint = weaponBone->transform().position();
    // A marker below the bone replaces the bone's position as the starting point.
    if (const auto* marker = weaponBone->getComponentInChildren<ProjectileSpawnPos>(true))
        spawnPoint = marker->transform().position();

    const engine::SceneObject* prototype = world().resources().findPrototype(name);
    if (!prototype) {
        engine::log::warning("no projectile resource named '" + name + "' found for gameObject '" + parent->name() +
                             "'.");
        return;
    }
    engine::SceneObject& copy = world().instantiate(*prototype, spawnPoint, Unrotated);

    IProjectile* projectile = copy.getComponent<IProjectile>();
    // The copy is already in the scene here; one without IProjectile stays there but gets no
    // direction or damage.
    if (!projectile) return;
    // The facing comes from the combat component, not from this model's currentDirection. Without
    // a weapon SetDamage is not called, so the projectile keeps the attack it was created with.
    projectile->SetDirection(combat->GetFacing());
    if (const Weapon* weapon = combat->GetCurrentWeapon()) projectile->SetDamage(weapon->damageObject);
}

void UnitAnimator::PlayVoice() { GlobalAudioPlayer::PlaySFX(AudioName); }

void UnitAnimator::PlayVoiceEvent(const std::string& voiceName) { GlobalAudioPlayer::PlaySFX(voiceName); }

void UnitAnimator::PlaySFX(const std::string& sfxName) {
    GlobalAudioPlayer::PlaySFXAtPosition(sfxName, transform().position() + Up * SoundHeight);
}

// The hit effect appears unrotated; the defend and dust effects keep the rotation set on their
// prototype.
void UnitAnimator::ShowHitEffect() { spawnEffect(HitEffect, HitEffectHeight, false); }
void UnitAnimator::ShowDefendEffect() { spawnEffect(DefendEffect, DefendEffectHeight, true); }
void UnitAnimator::ShowDustEffectLand() { spawnEffect(DustEffectLand, DustEffectHeight, true); }
void UnitAnimator::ShowDustEffectJump() { spawnEffect(DustEffectJump, DustEffectHeight, true); }

// An unset prototype simply shows nothing, so each effect field is optional.
void UnitAnimator::spawnEffect(const engine::Handle<engine::SceneObject>& prototype, float height,
                               bool keepRotation) {
    const engine::SceneObject* effect = prototype.get();
    if (!effect) return;
    const glm::quat rotation = keepRotation ? effect->transform().localRotation : Unrotated;
    world().instantiate(*effect, transform().position() + Up * height, rotation);
}

void UnitAnimator::ShowHitEffectElectric(const std::string& Effectname) {
    // Played before the pool is looked up, so the hit is heard even where the effect cannot be
    // shown.
    GlobalAudioPlayer::PlaySFX("HeavyHit");
    IObjectPool* pool = PoolHooks::pool();
    if (!pool) {
        engine::log::warning("no object pool in this scene: electric hit effect '" + Effectname + "' not shown at " +
                             object().path());
        return;
    }
    (void)pool->SpawnFromPool(Effectname, transform().position() + Up * HitEffectHeight, Unrotated);
}

void UnitAnimator::CamShake(float intensity) { shakeMainCamera(world(), intensity); }

// --- timed effects ---

void UnitAnimator::AddForce(float force) { startRoutine(pushRoutine(force)); }

engine::Routine UnitAnimator::pushRoutine(float force) {
    // Facing is captured once, so a unit that turns during the push keeps sliding the way it
    // started.
    const DIRECTION startDirection = currentDirection;
    engine::SceneObject& unit = unitObject();
    engine::Handle<engine::Rigidbody> body = unit.getComponent<engine::Rigidbody>();
    if (!body) {
        engine::log::warning("No Rigidbody component found on " + unit.name());
        co_return;
    }
    float t = 0.0f;
    while (true) {
        // Velocity is written after a fixed step, and the wait for the next frame below follows.
        // Progress therefore grows by one fixed step per pass, not by the real time that went by.
        co_await engine::waitFixedStep();
        if (!body) co_return;
        const float eased = MathUtilities::lerp(force, body->velocity().y, MathUtilities::Sinerp(0.0f, 1.0f, t));
        // Replaces the whole velocity, so y and z are zeroed on each pass. An eased speed of 4
        // gives x = -4 facing Right and +4 facing Left.
        body->setVelocity({facingSign(startDirection) * eased, 0.0f, 0.0f});
        t += world().time().fixedDeltaTime() * PushSpeed;
        co_await engine::nextFrame();
        // Tested after the push, so even a very large PushSpeed gives at least one step.
        if (t >= 1.0f) co_return;
    }
}

engine::Routine UnitAnimator::FlickerCoroutine(float delayBeforeStart) {
    co_await engine::waitSeconds(delayBeforeStart);
    // Collected after the delay, so renderers added during the wait flicker too.
    std::vector<engine::Handle<engine::MeshRenderer>> renderers;
    for (engine::MeshRenderer* renderer : object().getComponentsInChildren<engine::MeshRenderer>())
        renderers.emplace_back(renderer);
    if (!renderers.empty()) {
        float t = 0.0f;
        while (t < 1.0f) {
            const float eased = MathUtilities::Coserp(0.0f, 1.0f, t);
            const float rate = MathUtilities::lerp(FlickerStartRate, FlickerEndRate, eased);
            // Shown during the positive half of the sine wave and hidden in the other. Game time
            // drives it, so all renderers blink together.
            const bool shown = std::sin(static_cast<double>(rate) * world().time().time()) > 0.0;
            for (const auto& renderer : renderers)
                if (renderer) renderer->visible = shown;
            t += world().time().deltaTime() * FlickerProgressPerSecond;
            co_await engine::nextFrame();
        }
        // The last blink may have ended visible, so the renderers are hidden before the object
        // goes.
        for (const auto& renderer : renderers)
            if (renderer) renderer->visible = false;
    }
    // Removes the whole unit, not just the model. Without renderers this follows directly after
    // the delay.
    world().destroy(unitObject());
}

}  // namespace game

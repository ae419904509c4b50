#pragma once
// The bridge between a unit's logic and its model. Sits on the model object under every unit: the logic sets
// animation parameters through it, and the animations' events call back into the logic through it at their key
// frames (impact, end of a move, effect moments), place hit and dust effects, play sounds and shake the camera.
// It also runs two timed effects on the unit: the short push along the facing (AddForce) and the death flicker.
//
// The unit's logic on the parent object is reached without naming its classes, which sit above the unit model:
// the move's end by the message "Ready", the impact through IUnitCombat, and the fighter's special power and
// projectile launch through IFighterCombat and IProjectile. A parent without the interface is reported as lacking
// the combat component.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "game/unit/DIRECTION.h"

#include <string>

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace game {

class UnitAnimator : public engine::Component {
public:
    static constexpr std::string_view typeName = "UnitAnimator";
    static void describe(engine::TypeBuilder<UnitAnimator>& type);

    // Height of the hit and electric sparks above the model, of the block spark, of the dust puffs, and of the
    // positional sounds of PlaySFX.
    static constexpr float HitEffectHeight = 1.6f;
    static constexpr float DefendEffectHeight = 1.3f;
    static constexpr float DustEffectHeight = 0.13f;
    static constexpr float SoundHeight = 1.0f;
    // How fast the push's easing runs: the push lasts 1 / PushSpeed seconds of physics time.
    static constexpr float PushSpeed = 8.0f;

    DIRECTION currentDirection = DIRECTION::Right;  // kept equal to the unit's facing by the unit's logic
    engine::Handle<engine::SceneObject> DustEffectLand;  // prototypes of the effects placed at the model
    engine::Handle<engine::SceneObject> DustEffectJump;
    engine::Handle<engine::SceneObject> HitEffect;
    engine::Handle<engine::SceneObject> DefendEffect;
    std::string AudioName;                       // the voice PlayVoice plays
    engine::Handle<engine::Animator> animator;   // the model's own when not set
    bool isplayer = false;                       // the parent is tagged "Player"; decided when created

    // --- animation parameters, for the unit's logic; nothing happens without an animator ---
    void SetAnimatorTrigger(const std::string& name);
    void SetAnimatorBool(const std::string& name, bool value);
    void SetAnimatorFloat(const std::string& name, float value);
    void SetDirection(DIRECTION dir) { currentDirection = dir; }

    // --- called by animation events ---
    // The move has ended: "Ready" to the unit's logic.
    void Ready();
    // The impact frame: the parent's CheckForHit (IUnitCombat), or a log line when the parent has none.
    void Check4Hit();
    // Fighter only: the fighter's InstianteFireBall (IFighterCombat) with the power's pool tag, or a log line.
    void SpecialPower(const std::string& Powername);
    // Fighter only: a copy of the resource `name` at the weapon bone (or its ProjectileSpawnPos marker), aimed
    // along the fighter's facing and carrying the weapon's attack when a weapon is held.
    void SpawnProjectile(const std::string& name);
    // Plays AudioName, or the named sound; nothing for "".
    void PlayVoice();
    void PlayVoiceEvent(const std::string& voiceName);
    // Plays the named sound at the model, 1 unit up.
    void PlaySFX(const std::string& sfxName);
    // Copies of the effect prototypes above the model (also called by the units' logic); none when unset.
    void ShowHitEffect();
    void ShowDefendEffect();
    void ShowDustEffectLand();
    void ShowDustEffectJump();
    // Plays "HeavyHit" and brings the pooled effect of that tag above the model.
    void ShowHitEffectElectric(const std::string& Effectname);
    // Shakes the main camera, when it has a CamShake.
    void CamShake(float intensity);

    // --- timed effects, on this component's routines (stopAllRoutines ends them) ---
    // Pushes the unit along world x with the sign of its facing at the call (a negative force pushes
    // backwards), easing from `force` over 1/8 s of physics time; its vertical and depth velocity are held at 0
    // meanwhile.
    void AddForce(float force);
    // The death flicker, for the caller to start on this component: after `delayBeforeStart` game seconds the
    // model's renderers blink faster and faster for 2 seconds, then the unit's object is destroyed (at once
    // when the model has no renderers).
    engine::Routine FlickerCoroutine(float delayBeforeStart);

    // The unit this model belongs to: the parent object, or the model itself when it has no parent.
    engine::SceneObject& unitObject() const;

protected:
    // Decides isplayer, faces Right and finds the animator.
    void awake() override;

private:
    engine::Routine pushRoutine(float force);
    void spawnEffect(const engine::Handle<engine::SceneObject>& prototype, float height, bool keepRotation);
    void reportMissingCombat() const;
};

}  // namespace game

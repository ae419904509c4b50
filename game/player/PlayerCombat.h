#pragma once
// The fighter's fighting brain, and the fighter as a target.
//
// Attacking: action events (InputManager) become attacks: chained punches and kicks with one buffered press,
// running attacks, ground attacks on a knocked-down enemy, the jump kick, the mega combo, the special power and
// the swings of a picked-up weapon. The animations' impact events (through UnitAnimator, which reaches this as
// IFighterCombat) find what an attack hits with a box in front of the fighter; their end events, and a timer of
// the attack's duration, end the move ("Ready"). Start-up applies the damage and health bought in the menu.
//
// Being hit (IDamagable): blocking, hit reactions, the knock-down after a quick series of hits, a hit in the air
// or a knock-down attack, and death when the HealthSystem sends "Death": the enemies are switched off, the
// revive point is marked, and 3 seconds later the level offers the revive and the fighter is removed.
//
// The state lives in the fighter's UnitState, shared with PlayerMovement: this component owns every state
// outside the movement states. Movement is never applied here directly: the wanted velocity is stored and the
// next physics step applies it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "game/input/BUTTONSTATE.h"
#include "game/unit/DIRECTION.h"
#include "game/unit/DamageObject.h"
#include "game/unit/IDamagable.h"
#include "game/unit/IFighterCombat.h"
#include "game/unit/IUnitCombat.h"
#include "game/unit/UnitStateEnum.h"
#include "game/unit/Weapon.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Collider;
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace game {

class UnitAnimator;
class UnitState;

class PlayerCombat : public engine::Component,
                     public IDamagable<DamageObject>,
                     public IUnitCombat,
                     public IFighterCombat {
public:
    static constexpr std::string_view typeName = "PlayerCombat";
    static void describe(engine::TypeBuilder<PlayerCombat>& type);

    // Seconds after a pickup press until the item is taken, and until the fighter is ready again.
    static constexpr float PickupItemDelay = 0.2f;
    static constexpr float PickupReadyDelay = 0.3f;
    // The jump kick's hit box starts looking this long after the kick starts.
    static constexpr float JumpKickHitDelay = 0.1f;
    // Camera shake of a jump kick landing on a target, and of any hit taken.
    static constexpr float HitShakeIntensity = 0.1f;
    // Camera shake at the end of a knock-down fall.
    static constexpr float KnockdownShakeIntensity = 0.3f;
    // Push of a hit reaction (backwards when facing the attacker).
    static constexpr float HitReactionPush = 1.5f;
    // Seconds from death until the fighter's object is removed.
    static constexpr float DeathRemovalDelay = 3.0f;
    // How far below the capsule the knock-down ground probe reaches.
    static constexpr float GroundProbeMargin = 0.1f;
    // Positional sounds of the fighter play this far above its origin.
    static constexpr float SoundHeight = 1.0f;

    // --- scene data and run-time state, in the design's order ---
    engine::Handle<engine::SceneObject> weaponBone;  // hand bone: held weapons and projectiles start here
    engine::Handle<engine::SceneObject> PowerEmiter; // where the special-power object is placed
    engine::Handle<UnitAnimator> animator;           // found under the fighter when not set
    engine::Handle<UnitState> playerState;           // found on the fighter when not set
    engine::Handle<engine::Rigidbody> rb;            // found on the fighter when not set
    // The last fighter started (the level flow makes it dance).
    static inline engine::Handle<PlayerCombat> instace;
    float hitZRange = 2.0f;  // depth of the hit box
    int attackNum = -1;      // index in the current punch or kick chain
    std::vector<DamageObject> PunchCombo;     // the punch chain, in order
    std::vector<DamageObject> KickCombo;      // the kick chain, in order
    std::vector<DamageObject> MegaCombodata;  // one is drawn at random
    std::vector<DamageObject> SpecialPower;   // one is drawn at random
    DamageObject JumpKickData;
    DamageObject GroundPunchData;  // attacks on a knocked-down enemy
    DamageObject GroundKickData;
    DamageObject RunningPunch;     // attacks out of a run
    DamageObject RunningKick;
    DamageObject lastAttack;       // the attack in progress, used by the hit box; see hasLastAttack()
    bool blockAttacksFromBehind = false;
    bool comboContinueOnHit = true;             // a buffered press continues only when the last attack hit
    bool resetComboChainOnChangeCombo = false;  // switching between punch and kick restarts the chain
    bool invulnerableDuringJump = false;        // when false, JUMPING joins HitableStates at start
    float hitRecoveryTime = 0.4f;      // seconds in a hit reaction
    float hitThreshold = 0.2f;         // seconds after a hit taken in which further hits are ignored
    float hitKnockBackForce = 1.5f;    // push when a block stops a hit
    float GroundAttackDistance = 1.5f; // reach of ground attacks
    int knockdownHitCount = 3;         // hits in quick succession that knock the fighter down
    float KnockdownTimeout = 0.0f;     // seconds lying on the ground
    float KnockdownUpForce = 5.0f;     // upward speed of a knock-down
    float KnockbackForce = 4.0f;       // backward speed of a knock-down
    float KnockdownStandUpTime = 0.8f; // seconds of getting up
    std::string knockdownVoiceSFX;     // sound names; none for ""
    std::string hitVoiceSFX;
    std::string deathVoiceSFX;
    std::string defenceHitSFX;
    std::string dropSFX;
    DIRECTION currentDirection = DIRECTION::Right;  // the facing attacks use
    engine::Handle<engine::SceneObject> itemInRange;  // the pickup the fighter stands at
    engine::Handle<engine::SceneObject> Hand;         // carried for content compatibility; not used
    bool Enemyfound = false;                          // carried for content compatibility; not used
    DIRECTION defendDirection = DIRECTION::Right;     // carried for content compatibility; not used
    // The weapon carried; empty when none. Run-time state: a weapon comes from a pickup or equipWeapon.
    std::optional<Weapon> currentWeapon;
    bool continuePunchCombo = false;  // a press buffered during the chain's current move
    bool continueKickCombo = false;
    float lastAttackTime = 0.0f;      // game time the last attack started
    bool targetHit = false;           // the last hit box found something damageable
    int hitKnockDownCount = 0;        // hits counted towards a knock-down
    int hitKnockDownResetTime = 2;    // seconds between hits that still count as one series
    float LastHitTime = 0.0f;         // game time of the last hit taken
    bool isDead = false;
    int EnemyLayer = -1;              // the layer numbers of "Enemy", "DestroyableObject", "Environment"
    int DestroyableObjectLayer = -1;
    int EnvironmentLayer = -1;
    engine::LayerMask HitLayerMask;   // "Enemy" and "DestroyableObject"; set at start
    bool isGrounded = false;          // copy of the animation bool "isGrounded", taken every frame
    glm::vec3 fixedVelocity{0.0f};    // the velocity the next physics step applies, when updateVelocity
    bool updateVelocity = false;
    std::string lastAttackInput;      // "Punch", "Kick" or "WeaponAttack"
    DIRECTION lastAttackDirection = DIRECTION::Right;  // the facing when the last attack started
    // The states in which action events are handled, hits are taken, the defend input is honoured, and
    // direction events turn the fighter.
    std::vector<UNITSTATE> AttackStates{UNITSTATE::IDLE,  UNITSTATE::WALK, UNITSTATE::RUN,    UNITSTATE::JUMPING,
                                        UNITSTATE::PUNCH, UNITSTATE::KICK, UNITSTATE::DEFEND, UNITSTATE::MEGACOMBO};
    std::vector<UNITSTATE> HitableStates{UNITSTATE::DEFEND, UNITSTATE::HIT,   UNITSTATE::IDLE,       UNITSTATE::LAND,
                                         UNITSTATE::PUNCH,  UNITSTATE::KICK,  UNITSTATE::THROW,      UNITSTATE::WALK,
                                         UNITSTATE::RUN,    UNITSTATE::GROUNDKICK, UNITSTATE::GROUNDPUNCH};
    std::vector<UNITSTATE> DefendStates{UNITSTATE::IDLE, UNITSTATE::DEFEND, UNITSTATE::WALK, UNITSTATE::RUN};
    std::vector<UNITSTATE> MovementStates{UNITSTATE::IDLE, UNITSTATE::WALK,     UNITSTATE::RUN,   UNITSTATE::JUMPING,
                                          UNITSTATE::JUMPKICK, UNITSTATE::LAND, UNITSTATE::DEFEND};

    // --- the input events; subscribed while enabled ---
    void OnInputEvent(const std::string& action, BUTTONSTATE buttonState);
    void OnDirectionInputEvent(glm::vec2 dir, bool doubleTapActive);

    // --- called by animation events (through UnitAnimator) and by this component's timers ---
    // The move has ended: a buffered press continues its chain, otherwise the fighter becomes IDLE.
    void Ready();
    // The impact frame: every damageable object in the hit box of lastAttack is hit once.
    void CheckForHit() override;
    // Places the pooled special-power object of that tag at PowerEmiter.
    void InstianteFireBall(const std::string& name) override;

    // --- being hit ---
    // IDamagable: blocks, reacts or is knocked down, and loses hit points through the HealthSystem.
    void Hit(DamageObject d) override;
    // The "Death" message of the HealthSystem; acts once.
    void Death();

    // --- pickups ---
    // Messages from a pickup the fighter comes near or leaves.
    void ItemInRange(engine::SceneObject* item);
    void ItemOutOfRange(engine::SceneObject* item);
    // Sends "OnPickup" with this fighter to the item in range.
    void pickupItem();
    // Carries the weapon: its attack is this fighter's, and a copy of its hand model goes under weaponBone.
    void equipWeapon(const Weapon& weapon);
    const Weapon* GetCurrentWeapon() const override { return currentWeapon ? &*currentWeapon : nullptr; }
    // --- the rest of IFighterCombat, for the model's projectile launch ---
    engine::SceneObject* GetWeaponBone() const override { return weaponBone.get(); }
    DIRECTION GetFacing() const override { return currentDirection; }

    // --- movement helpers ---
    // The next physics step sets the body's velocity to v.
    void SetVelocity(glm::vec3 v);
    // Turns the fighter at once to look along +z × −dir (Left and Right only).
    void TurnToDir(DIRECTION dir);

    // Whether an attack has started since the fighter was created (lastAttack means something).
    bool hasLastAttack() const { return hasLastAttack_; }
    // The state in the shared UnitState; IDLE without one.
    UNITSTATE state() const;

protected:
    void onEnable() override;
    void onDisable() override;
    // Finds its parts, applies the bought damage and health, resolves the layers.
    void start() override;
    // The defend input, and the copy of the grounded flag.
    void update() override;
    // The stored velocity.
    void fixedUpdate() override;
    // The keyboard's mega-combo key, and the model's root motion handed to the fighter.
    void lateUpdate() override;

private:
    float now() const;
    void setState(UNITSTATE state);
    bool inStates(const std::vector<UNITSTATE>& states) const;
    void findParts();
    void applyDamageUpgrade();
    // The bought health, once the fighter's HealthSystem has started.
    void applyHealthUpgrade();
    void resolveLayers();
    void setAnimatorTrigger(const std::string& name) const;
    void setAnimatorBool(const std::string& name, bool value) const;
    bool animatorBool(const std::string& name) const;
    void playSoundAbove(const std::string& name) const;

    // --- attacking ---
    // The rules of an action event, in order; false when none applied.
    bool handleAction(const std::string& action, BUTTONSTATE buttonState);
    // Moves attackNum along a chain: the next entry inside the combo window, the first otherwise.
    void chainStep(const std::vector<DamageObject>& chain, bool buffered);
    // Starts the chain entry at attackNum when it can be played; false when it cannot.
    bool startChainEntry(std::vector<DamageObject>& chain, UNITSTATE attackState, const std::string& input);
    // Continues a chain from Ready with its next entry (the first after the last one).
    void continueChain(std::vector<DamageObject>& chain, UNITSTATE attackState, const std::string& input);
    void doAttack(DamageObject& d, UNITSTATE attackState, const std::string& input);
    void startRandomAttack(std::vector<DamageObject>& attacks, const char* tableName);
    bool enemyDownNear() const;
    void useCurrentWeapon();
    engine::Routine destroyCurrentWeapon(float delay);
    engine::Routine JumpKickInProgress();
    // The objects with colliders of HitLayerMask in the hit box of lastAttack, with the box turned towards
    // `facing`; the list is kept between impacts, so a hit box allocates nothing.
    const std::vector<engine::Handle<engine::SceneObject>>& objectsInHitBox(DIRECTION facing);

    // --- being hit ---
    bool facesTowards(const engine::SceneObject* other) const;
    void UpdateHitCounter();
    // The ray under the fighter against the "Environment" layer.
    bool IsGrounded() const;
    engine::Routine KnockDownSequence(engine::Handle<engine::SceneObject> inflictor);
    engine::Routine deathSequence();
    float gravityY() const;

    bool hasLastAttack_ = false;
    bool comboWindowOpen_ = false;       // lastAttack may continue a chain; closed by a miss
    bool healthUpgradePending_ = false;  // the HealthSystem starts after this component
    engine::RoutineId knockDownRoutine_ = 0;
    std::vector<engine::Collider*> hitBoxColliders_;
    std::vector<engine::Handle<engine::SceneObject>> hitBoxObjects_;
};

}  // namespace game

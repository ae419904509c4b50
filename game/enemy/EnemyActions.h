#pragma once
// The base behaviour of every enemy unit: its configuration, its moves (walking towards or away from the
// fighter, turning, attacking), how it takes hits (blocking by chance, hit reaction, knock-down, ground hit), its
// hit box, its probes for the ground, walls and cliffs, its random display name, and the announcement of its
// destruction. The decisions (when to walk, how far to keep, when to attack) are EnemyAI's, which also handles
// death; smashable props reuse this base.
//
// Facing: an enemy facing d looks along world +z times d, so its model is built (or turned) to look along the
// unit's +x. Left and Right keep their world meaning: Left is +x.
//
// Movement is never applied here directly: the wanted velocity is stored and the next physics step applies it
// (OnFixedUpdate, called by the subclass's physics-step hook).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "game/unit/IEnemyPortrait.h"
#include "game/unit/IEnemyState.h"
#include "game/unit/IUnitCombat.h"
#include "game/unit/DIRECTION.h"
#include "game/unit/DamageObject.h"
#include "game/unit/UnitStateEnum.h"
#include "game/enemy/ENEMYTACTIC.h"
#include "game/enemy/RANGE.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {
class CapsuleCollider;
class Collider;
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace game {

class UnitAnimator;

class EnemyActions : public engine::Component, public IUnitCombat, public IEnemyState, public IEnemyPortrait {
public:
    static constexpr std::string_view typeName = "EnemyActions";
    static void describe(engine::TypeBuilder<EnemyActions>& type);

    // The listener type of OnUnitDestroy: the destroyed unit's object.
    using UnitEventHandler = engine::Event<engine::SceneObject*>::Callback;
    // Raised by DestroyUnit with the destroyed unit's object, after the level's progress has advanced.
    static inline engine::Event<engine::SceneObject*> OnUnitDestroy;

    // What the fighter and the enemy health bar read of an enemy (interfaces below them in game/unit).
    UNITSTATE GetEnemyState() const override { return enemyState; }
    const std::string& GetEnemyName() const override { return enemyName; }
    const std::string& GetEnemyImage() const override { return Enemyimage; }

    // Camera shake of a hit taken and of the end of a knock-down fall.
    static constexpr float HitShakeIntensity = 0.1f;
    static constexpr float KnockdownShakeIntensity = 0.3f;
    // Real seconds of slow motion when an attack with slowMotionEffect lands.
    static constexpr float HitSlowMotionSeconds = 0.2f;
    // Draws of a random name before giving up on a list of empty lines.
    static constexpr int NameDraws = 100;
    // The text resource the names come from when enemyNamesList names none.
    static constexpr std::string_view DefaultNamesList = "EnemyNames";

    // --- scene data and run-time state, in the design's order ---
    engine::Handle<engine::SceneObject> target;        // whom the enemy fights; the object tagged "Player"
    engine::Handle<UnitAnimator> animator;             // the model's bridge; found under the enemy when not set
    engine::Handle<engine::SceneObject> GFX;           // the model object; carried
    engine::Handle<engine::Rigidbody> rb;              // found on the enemy when not set
    engine::Handle<engine::CapsuleCollider> capsule;   // found on the enemy when not set; used by the probes
    std::vector<DamageObject> AttackList;              // the enemy's attacks
    bool PickRandomAttack = false;                     // draw the attack instead of playing the list in order
    float hitZRange = 2.0f;                            // depth of the hit box and of the attack range
    float defendChance = 0.0f;                         // percent chance to block a hit
    float hitRecoveryTime = 0.4f;                      // seconds in a hit reaction
    float standUpTime = 1.1f;                          // seconds of getting up
    bool canDefendDuringAttack = false;
    bool AttackPlayerAirborne = false;                 // attack a jumping fighter
    bool AttackPlayerOnCombo = false;                  // attack a fighter in the 2 seconds after a mega combo
    DamageObject lastAttack;                           // the attack in progress, used by the hit box
    int AttackCounter = 0;                             // index of the next attack in order, or of the drawn one
    bool canHitEnemies = false;                        // the hit box also hits other enemies
    bool canHitDestroyableObjects = false;             // the hit box also hits props
    float lastAttackTime = 0.0f;                       // game time of the last attack, or of the last hit taken
    bool pickARandomName = false;                      // take a random display name at start
    std::string enemyNamesList;                        // the text resource of names, one per line
    std::string enemyName;                             // display name (the enemy health bar shows it)
    std::string Enemyimage;                            // portrait sprite for the enemy health bar
    float attackRangeDistance = 1.4f;                  // x distance within which the enemy can attack
    float closeRangeDistance = 2.0f;                   // kept by KEEPCLOSEDISTANCE
    float midRangeDistance = 3.0f;                     // kept by KEEPMEDIUMDISTANCE
    float farRangeDistance = 4.5f;                     // kept by KEEPFARDISTANCE
    float RangeMarging = 1.0f;                         // tolerance before a keeping enemy backs off
    float walkSpeed = 1.95f;
    float walkBackwardSpeed = 1.2f;
    float sightDistance = 10.0f;                       // distance at which the enemy notices the fighter
    float attackInterval = 1.2f;                       // minimum seconds between attacks
    float rotationSpeed = 15.0f;                       // turning rate, radians per second
    float lookaheadDistance = 0.0f;                    // reach of the wall and cliff probes
    bool ignoreCliffs = false;
    float KnockdownTimeout = 0.0f;                     // seconds lying on the ground
    float KnockdownUpForce = 5.0f;                     // upward speed of a knock-down
    float KnockbackForce = 4.0f;                       // backward speed of a knock-down; the push of a hit
    engine::LayerMask HitLayerMask;                    // what the hit box tests; set at start
    engine::LayerMask CollisionLayer;                  // floor and walls
    bool randomizeValues = true;                       // vary speeds and forces at start
    float zSpreadMultiplier = 2.0f;                    // depth spreading between enemies
    RANGE range = RANGE::FARRANGE;                     // last measured range class
    ENEMYTACTIC enemyTactic = ENEMYTACTIC::ENGAGE;
    UNITSTATE enemyState = UNITSTATE::IDLE;
    DIRECTION currentDirection = DIRECTION::Right;
    bool targetSpotted = false;
    bool cliffSpotted = false;
    bool wallspotted = false;
    bool isGrounded = false;
    bool isDead = false;
    glm::vec3 moveDirection{0.0f};                     // last walking direction, used by the probes
    float distance = 0.0f;                             // distance to the target
    glm::vec3 fixedVelocity{0.0f};                     // applied at the next physics step when updateVelocity
    bool updateVelocity = false;
    // The states in which Move stops the enemy, in which it takes hits, and in which it may block.
    std::vector<UNITSTATE> NoMovementStates{UNITSTATE::DEATH, UNITSTATE::ATTACK,          UNITSTATE::DEFEND,
                                            UNITSTATE::GROUNDHIT, UNITSTATE::HIT,         UNITSTATE::IDLE,
                                            UNITSTATE::KNOCKDOWNGROUNDED, UNITSTATE::STANDUP};
    std::vector<UNITSTATE> HitableStates{UNITSTATE::ATTACK, UNITSTATE::DEFEND,  UNITSTATE::HIT,
                                         UNITSTATE::IDLE,   UNITSTATE::KICK,    UNITSTATE::PUNCH,
                                         UNITSTATE::STANDUP, UNITSTATE::WALK,   UNITSTATE::KNOCKDOWNGROUNDED};
    float ZSpread = 0.0f;                              // depth offset of the enemy's approach point
    glm::vec3 distanceToTarget{0.0f};                  // target position - own position
    std::vector<UNITSTATE> defendableStates{UNITSTATE::IDLE, UNITSTATE::WALK, UNITSTATE::DEFEND};

    // --- being hit ---
    // The hit of an attack (the IDamagable operation, through EnemyAI): blocks by chance, or reacts, is knocked
    // down, or is hit on the ground, and loses hit points through the HealthSystem.
    virtual void Hit(DamageObject d);

    // --- called by animation events (through UnitAnimator) and by timers ---
    // The move has ended: idle and standing.
    void Ready();
    // The impact frame: every damageable object in the hit box of lastAttack, other than this enemy, is hit.
    void CheckForHit() override;

    // --- moves, used by the decisions ---
    // Attacks with the next attack of the list (or a drawn one), unless the fighter is in the air or in its
    // mega combo and this enemy does not attack then.
    void ATTACK();
    // Walks towards the fighter's approach point until `proximityRange`, backs off along x when closer than
    // proximityRange - movementMargin, and stands in between; a wall, a cliff or no ground under it also stops it.
    void WalkTo(float proximityRange, float movementMargin);
    // The next physics step's velocity: horizontal `vector` × speed, keeping the vertical velocity; no
    // horizontal movement in the states of NoMovementStates.
    void Move(glm::vec3 vector, float speed);
    // Faces the target's side and turns towards it at rotationSpeed.
    void LookAtTarget(const engine::SceneObject* t);
    // Turns at once to look along +z × dir.
    void TurnToDir(DIRECTION dir);
    // The next physics step sets the body's velocity to v.
    void SetVelocity(glm::vec3 v);

    // --- probes, each also stored in its flag ---
    bool IsGrounded();
    bool WallSpotted();
    bool PitfallSpotted();

    // --- start-up steps, run by EnemyAI ---
    // A name drawn from the text resource enemyNamesList; "" (and a log line) without one.
    std::string GetRandomName();
    // Varies the speeds, interval, knock-down time and forces by independent random factors.
    void SetRandomValues();
    // The name, the target, the registry's active list, the blockable states and the hit layers.
    void OnStart();

    // --- the end ---
    // Announces the destruction to the level (its progress, then OnUnitDestroy) when something listens.
    void DestroyUnit();
    // A copy of the "HitEffect" resource at pos, unrotated; nothing when there is none.
    void ShowHitEffectAtPosition(glm::vec3 pos);

    // --- every physics step and after every frame, through EnemyAI ---
    void OnFixedUpdate();
    void OnLateUpdate();

    // Whether an attack has started since the enemy was created (lastAttack means something).
    bool hasLastAttack() const { return hasLastAttack_; }
    bool inState(const std::vector<UNITSTATE>& states) const;

protected:
    // Finds the animator, body and capsule when they are not set.
    void awake() override;

    float now() const;
    // Sets a trigger on the model. A move's trigger also clears a pending "Idle", so that an idle request left
    // over from waiting never cuts the next move short.
    void setAnimatorTrigger(const std::string& name);
    void setAnimatorFloat(const std::string& name, float value);
    void setAnimatorBool(const std::string& name, bool value);
    // Turns at once to the side of `other` and tells the model.
    void faceAtOnce(const engine::SceneObject* other);
    void setFacing(DIRECTION dir);
    float gravityY() const;
    void playSound(const std::string& name) const;
    // Stops every routine and timer of the enemy and of its model.
    void stopEverything();

    void Defend();
    engine::Routine KnockDownSequence(engine::Handle<engine::SceneObject> inflictor);
    engine::Routine GroundHit();

private:
    void resolveHitLayers();

    bool hasLastAttack_ = false;
    bool warnedNoAttacks_ = false;
    bool hitEffectLooked_ = false;
    const engine::SceneObject* hitEffect_ = nullptr;  // the "HitEffect" prototype, looked up once
    std::vector<engine::Collider*> hitBoxColliders_;   // kept between impacts, so a hit box allocates nothing
    std::vector<engine::Handle<engine::SceneObject>> hitBoxTargets_;
};

}  // namespace game

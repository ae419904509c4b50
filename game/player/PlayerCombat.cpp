/*
 * Turns button and direction input into attacks, and incoming damage into blocks, flinches,
 * knockdowns and death. A press runs from OnInputEvent through handleAction to doAttack or
 * useCurrentWeapon, which copy the move into lastAttack and schedule Ready; Ready then plays a
 * buffered chain step or returns the fighter to IDLE. CheckForHit and the jump kick routine read
 * lastAttack to place the hit box and damage what is in it. The UnitState's currentState is shared
 * by these paths and decides which input and which hits are accepted. Movement is requested
 * through SetVelocity and reaches the rigidbody in fixedUpdate. Hit and Death cancel pending
 * timers before they set up their own follow-up.
 */
#include "game/player/PlayerCombat.h"
#include "game/unit/PoolHooks.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/KeyValueStore.h"
#include "game/LevelHooks.h"
#include "game/input/InputManager.h"
#include "game/player/PlayerMovement.h"
#include "game/progress/GlobalAudioPlayer.h"
#include "game/progress/ProgressKeys.h"
#include "game/progress/Selections.h"
#include "game/unit/HealthSystem.h"
#include "game/unit/IEnemyState.h"
#include "game/unit/UnitAnimator.h"
#include "game/unit/UnitState.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>

namespace game {
namespace {
constexpr glm::vec3 Up{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 Down{0.0f, -1.0f, 0.0f};
constexpr glm::vec3 WorldX{1.0f, 0.0f, 0.0f};
// The identity, written w, x, y, z. It is both the rotation of a fighter facing Right and the
// orientation of the hit box, which stays aligned to the world axes whichever way the fighter is
// turned.
const glm::quat Unrotated{1.0f, 0.0f, 0.0f, 0.0f};

// True for the press alone, so releasing the same button does not start a second move.
bool isPress(const std::string& action, BUTTONSTATE buttonState, const char* wanted) {
    return buttonState == BUTTONSTATE::PRESS && action == wanted;
}

bool contains(const std::vector<engine::Handle<engine::SceneObject>>& list, const engine::SceneObject* object) {
    return std::any_of(list.begin(), list.end(), [object](const auto& entry) { return entry.get() == object; });
}
}  // namespace

// The operation names must match the strings used elsewhere: "Ready" and "pickupItem" are
// scheduled with invoke in handleAction, and "ItemInRange" and "ItemOutOfRange" are messages
// WeaponPickup sends. Renaming one here means changing its callers too.
void PlayerCombat::describe(engine::TypeBuilder<PlayerCombat>& type) {
    type.field("weaponBone", &PlayerCombat::weaponBone)
        .field("PowerEmiter", &PlayerCombat::PowerEmiter)
        .field("animator", &PlayerCombat::animator)
        .field("playerState", &PlayerCombat::playerState)
        .field("rb", &PlayerCombat::rb)
        .field("hitZRange", &PlayerCombat::hitZRange)
        .field("attackNum", &PlayerCombat::attackNum)
        .field("PunchCombo", &PlayerCombat::PunchCombo)
        .field("KickCombo", &PlayerCombat::KickCombo)
        .field("MegaCombodata", &PlayerCombat::MegaCombodata)
        .field("SpecialPower", &PlayerCombat::SpecialPower)
        .field("JumpKickData", &PlayerCombat::JumpKickData)
        .field("GroundPunchData", &PlayerCombat::GroundPunchData)
        .field("GroundKickData", &PlayerCombat::GroundKickData)
        .field("RunningPunch", &PlayerCombat::RunningPunch)
        .field("RunningKick", &PlayerCombat::RunningKick)
        .field("lastAttack", &PlayerCombat::lastAttack)
        .field("blockAttacksFromBehind", &PlayerCombat::blockAttacksFromBehind)
        .field("comboContinueOnHit", &PlayerCombat::comboContinueOnHit)
        .field("resetComboChainOnChangeCombo", &PlayerCombat::resetComboChainOnChangeCombo)
        .field("invulnerableDuringJump", &PlayerCombat::invulnerableDuringJump)
        .field("hitRecoveryTime", &PlayerCombat::hitRecoveryTime)
        .field("hitThreshold", &PlayerCombat::hitThreshold)
        .field("hitKnockBackForce", &PlayerCombat::hitKnockBackForce)
        .field("GroundAttackDistance", &PlayerCombat::GroundAttackDistance)
        .field("knockdownHitCount", &PlayerCombat::knockdownHitCount)
        .field("KnockdownTimeout", &PlayerCombat::KnockdownTimeout)
        .field("KnockdownUpForce", &PlayerCombat::KnockdownUpForce)
        .field("KnockbackForce", &PlayerCombat::KnockbackForce)
        .field("KnockdownStandUpTime", &PlayerCombat::KnockdownStandUpTime)
        .field("knockdownVoiceSFX", &PlayerCombat::knockdownVoiceSFX)
        .field("hitVoiceSFX", &PlayerCombat::hitVoiceSFX)
        .field("deathVoiceSFX", &PlayerCombat::deathVoiceSFX)
        .field("defenceHitSFX", &PlayerCombat::defenceHitSFX)
        .field("dropSFX", &PlayerCombat::dropSFX)
        .field("currentDirection", &PlayerCombat::currentDirection)
        .state("itemInRange", &PlayerCombat::itemInRange)
        .field("Hand", &PlayerCombat::Hand)
        .field("Enemyfound", &PlayerCombat::Enemyfound)
        .field("defendDirection", &PlayerCombat::defendDirection)
        .field("continuePunchCombo", &PlayerCombat::continuePunchCombo)
        .field("continueKickCombo", &PlayerCombat::continueKickCombo)
        .state("lastAttackTime", &PlayerCombat::lastAttackTime)
        .state("targetHit", &PlayerCombat::targetHit)
        .state("hitKnockDownCount", &PlayerCombat::hitKnockDownCount)
        .field("hitKnockDownResetTime", &PlayerCombat::hitKnockDownResetTime)
        .state("LastHitTime", &PlayerCombat::LastHitTime)
        .state("isDead", &PlayerCombat::isDead)
        .field("EnemyLayer", &PlayerCombat::EnemyLayer)
        .field("DestroyableObjectLayer", &PlayerCombat::DestroyableObjectLayer)
        .field("EnvironmentLayer", &PlayerCombat::EnvironmentLayer)
        .field("isGrounded", &PlayerCombat::isGrounded)
        .field("fixedVelocity", &PlayerCombat::fixedVelocity)
        .field("updateVelocity", &PlayerCombat::updateVelocity)
        .state("lastAttackInput", &PlayerCombat::lastAttackInput)
        .field("lastAttackDirection", &PlayerCombat::lastAttackDirection)
        .field("AttackStates", &PlayerCombat::AttackStates)
        .field("HitableStates", &PlayerCombat::HitableStates)
        .field("DefendStates", &PlayerCombat::DefendStates)
        .field("MovementStates", &PlayerCombat::MovementStates)
        .operation("Ready", &PlayerCombat::Ready)
        .operation("CheckForHit", &PlayerCombat::CheckForHit)
        .operation("InstianteFireBall", &PlayerCombat::InstianteFireBall)
        .operation("Death", &PlayerCombat::Death)
        .operation("ItemInRange", &PlayerCombat::ItemInRange)
        .operation("ItemOutOfRange", &PlayerCombat::ItemOutOfRange)
        .operation("pickupItem", &PlayerCombat::pickupItem);
}

// --- life cycle ---

void PlayerCombat::onEnable() {
    // The listeners are registered under this as their key, which is how onDisable finds them
    // again. They capture a raw this, so they have to be gone before the component is.
    InputManager::onInputEvent.add(
        this, [this](const std::string& action, BUTTONSTATE buttonState) { OnInputEvent(action, buttonState); });
    InputManager::onDirectionInputEvent.add(
        this, [this](glm::vec2 dir, bool doubleTapActive) { OnDirectionInputEvent(dir, doubleTapActive); });
}

void PlayerCombat::onDisable() {
    InputManager::onInputEvent.remove(this);
    InputManager::onDirectionInputEvent.remove(this);
}

void PlayerCombat::start() {
    instace = this;
    findParts();
    applyDamageUpgrade();

    // Components of one object start in the order they were added: a HealthSystem after this one has not
    // started yet and would overwrite the bought health with its MaxHp, so the health waits for it.
    if (auto* health = getComponent<HealthSystem>()) {
        const auto& components = object().components();
        const auto self = std::find_if(components.begin(), components.end(),
                                       [this](const auto& c) { return c.get() == this; });
        const auto other = std::find_if(components.begin(), components.end(),
                                        [health](const auto& c) { return c.get() == health; });
        // With this component at index 2 and the HealthSystem at index 4, the flag is set and the
        // first update or fixedUpdate applies the health. With the HealthSystem at index 1, it has
        // started already and the health is applied at once.
        if (other > self) healthUpgradePending_ = true;
        else applyHealthUpgrade();
    } else {
        engine::log::warning("No HealthSystem found on " + object().name() + "; the bought health is not applied");
    }

    resolveLayers();
    // Hit ignores a fighter whose state is not in HitableStates, so being vulnerable in the air
    // means having JUMPING in that list. The search prevents a second entry when the content
    // already lists it.
    if (!invulnerableDuringJump &&
        std::find(HitableStates.begin(), HitableStates.end(), UNITSTATE::JUMPING) == HitableStates.end())
        HitableStates.push_back(UNITSTATE::JUMPING);
}

void PlayerCombat::findParts() {
    // References set in the content win; a lookup is made for empty ones alone. The animator is
    // searched for among the children too, the other two on this object. A missing part is logged
    // and not fatal, because the code below tests these references before using them.
    if (!animator) animator = object().getComponentInChildren<UnitAnimator>();
    if (!playerState) playerState = getComponent<UnitState>();
    if (!rb) rb = getComponent<engine::Rigidbody>();
    if (!animator) engine::log::warning("No player animator found inside " + object().name());
    if (!playerState) engine::log::warning("No playerState component found on " + object().name());
    if (!rb) engine::log::warning("No rigidbody component found on " + object().name());
}

// A value the menu has not written yet (a level started without the menu) leaves the content's own value, so
// such a fighter neither starts without hit points nor punches for nothing.
void PlayerCombat::applyDamageUpgrade() {
    const std::string key = keys::indexed(keys::Playerdmglevel, selections::characterSelection::currentPlayer);
    engine::KeyValueStore& store = world().store();
    if (!store.hasKey(key)) return;
    const float bought = store.getFloat(key, 0.0f);
    // The two chains take the bought value as their damage, while the two tables below add it to
    // their own. With 12 bought, a punch of 5 becomes 12 and a mega attack of 20 becomes 32. The
    // addition makes this a once-per-start step: a second run would raise that attack to 44.
    // Running, jump and ground attacks keep the content's damage.
    for (auto* chain : {&PunchCombo, &KickCombo})
        for (DamageObject& d : *chain) d.damage = bought;
    for (auto* table : {&MegaCombodata, &SpecialPower})
        for (DamageObject& d : *table) d.damage += bought;
}

void PlayerCombat::applyHealthUpgrade() {
    auto* health = getComponent<HealthSystem>();
    if (!health) return;
    const std::string key = keys::indexed(keys::Playerhealthlevel, selections::characterSelection::currentPlayer);
    engine::KeyValueStore& store = world().store();
    if (!store.hasKey(key)) return;
    float bought = static_cast<float>(store.getInt(key, 0));
    // Hit points never exceed MaxHp (the first hit would clamp them anyway); content gives the fighter a MaxHp
    // of at least its highest health upgrade.
    if (bought > health->MaxHp) {
        engine::log::warning("The bought health " + std::to_string(store.getInt(key, 0)) + " of " + object().name() +
                             " is above its MaxHp; it starts with MaxHp");
        bought = health->MaxHp;
    }
    // Together with the cap above this keeps the value between 0 and MaxHp: with a MaxHp of 100, a
    // stored 150 starts as 100 and a stored -5 as 0. The event is sent after the assignment so
    // that it reports the new value.
    health->CurrentHp = std::max(bought, 0.0f);
    health->SendHealthUpdateEvent();
}

void PlayerCombat::resolveLayers() {
    const engine::Layers& layers = world().layers();
    EnemyLayer = layers.nameToLayer("Enemy");
    DestroyableObjectLayer = layers.nameToLayer("DestroyableObject");
    EnvironmentLayer = layers.nameToLayer("Environment");
    // The mask holds what can be struck. The environment layer stays out of it and serves the ray
    // in IsGrounded instead, so the floor does not turn up as a target.
    HitLayerMask = engine::LayerMask::of(EnemyLayer) | engine::LayerMask::of(DestroyableObjectLayer);
    if (EnemyLayer < 0 || DestroyableObjectLayer < 0 || EnvironmentLayer < 0)
        engine::log::error("The layers \"Enemy\", \"DestroyableObject\" and \"Environment\" are not all named in the "
                           "project; the attacks of " + object().name() + " miss what is on a missing one");
}

void PlayerCombat::update() {
    // Either update or fixedUpdate can be the first to run after start, so both look at this flag,
    // and whichever comes first clears it. Applying the health again later would heal a fighter
    // that has been hit since.
    if (healthUpgradePending_) {
        healthUpgradePending_ = false;
        applyHealthUpgrade();
    }
    // There are two notions of being on the ground. This field mirrors the animator's flag and
    // decides which attacks a press can start; the method IsGrounded casts a ray and is what Hit
    // and the knockdown use. Without an animator the field keeps its last value.
    if (animator) isGrounded = animatorBool("isGrounded");
    // DefendStates has to contain DEFEND itself. Otherwise a defending fighter would return here,
    // and letting go of the key would not bring it back to IDLE.
    if (isDead || !playerState || !inStates(DefendStates)) return;

    const bool held = InputManager::defendKeyDown;
    setAnimatorBool("Defend", held);
    if (held) {
        TurnToDir(currentDirection);
        SetVelocity(glm::vec3(0.0f));
        setState(UNITSTATE::DEFEND);
        setAnimatorBool("Run", false);
    } else if (state() == UNITSTATE::DEFEND) {
        // Reached for DEFEND alone, so a released key does not cut short another state that is
        // also listed in DefendStates.
        setState(UNITSTATE::IDLE);
    }
}

void PlayerCombat::fixedUpdate() {
    if (healthUpgradePending_) {
        healthUpgradePending_ = false;
        applyHealthUpgrade();
    }
    // A request is written once and then forgotten. In steps without a new request the rigidbody
    // keeps the velocity physics gives it, so code that wants to hold a speed has to call
    // SetVelocity again.
    if (!updateVelocity) return;
    updateVelocity = false;
    if (rb) rb->setVelocity(fixedVelocity);
}

void PlayerCombat::lateUpdate() {
    if (!isDead && world().input().getKeyDown("l")) setState(UNITSTATE::MEGACOMBO);

    // The model's clips move the model; the fighter takes that movement over and the model goes back home.
    if (!animator || !animator->animator || !animator->animator->applyRootMotion) return;
    engine::Transform& model = animator->transform();
    // When the animator sits on the fighter's own object there is no separate model to bring home,
    // and zeroing localPosition would move the fighter itself back to its parent's origin.
    if (&model == &transform() || model.localPosition == glm::vec3(0.0f)) return;
    transform().setPosition(transform().position() + model.localPosition * -facingSign(currentDirection));
    // Without this reset the same offset would be added to the fighter again in the next frame and
    // it would drift away.
    model.localPosition = glm::vec3(0.0f);
}

// --- small helpers ---

float PlayerCombat::now() const { return static_cast<float>(world().time().time()); }

// Without a UnitState the fighter reads as IDLE and setState does nothing. A list that contains
// IDLE would then match, which is why update and OnInputEvent test playerState themselves before
// they trust inStates.
UNITSTATE PlayerCombat::state() const { return playerState ? playerState->currentState : UNITSTATE::IDLE; }

void PlayerCombat::setState(UNITSTATE newState) {
    if (playerState) playerState->currentState = newState;
}

bool PlayerCombat::inStates(const std::vector<UNITSTATE>& states) const {
    return std::find(states.begin(), states.end(), state()) != states.end();
}

void PlayerCombat::setAnimatorTrigger(const std::string& name) const {
    if (animator && !name.empty()) animator->SetAnimatorTrigger(name);
}

void PlayerCombat::setAnimatorBool(const std::string& name, bool value) const {
    if (animator) animator->SetAnimatorBool(name, value);
}

bool PlayerCombat::animatorBool(const std::string& name) const {
    // A missing UnitAnimator, or one without its inner animator, reads as false. In update the
    // latter case makes the fighter count as airborne.
    return animator && animator->animator && animator->animator->getBool(name);
}

void PlayerCombat::playSoundAbove(const std::string& name) const {
    GlobalAudioPlayer::PlaySFXAtPosition(name, transform().position() + Up * SoundHeight);
}

// Records the request for the next fixedUpdate and does not touch the rigidbody. Of several calls
// before one physics step, the last wins.
void PlayerCombat::SetVelocity(glm::vec3 v) {
    fixedVelocity = v;
    updateVelocity = true;
}

// Left is the half turn about the vertical axis and stands for the side of greater x, as
// facesTowards and enemyDownNear also assume; Right is the side of smaller x. Another value leaves
// the rotation as it is.
void PlayerCombat::TurnToDir(DIRECTION dir) {
    if (dir == DIRECTION::Right) transform().setRotation(Unrotated);
    else if (dir == DIRECTION::Left) transform().setRotation(glm::angleAxis(glm::pi<float>(), Up));
}

// --- input ---

void PlayerCombat::OnDirectionInputEvent(glm::vec2 dir, bool /*doubleTapActive*/) {
    // Facing changes in MovementStates alone, so a stick moved during a state outside that list
    // does not turn the fighter. Purely vertical input, such as (0, 1), keeps the last facing.
    if (isDead || !inStates(MovementStates) || dir.x == 0.0f) return;
    currentDirection = dir.x > 0.0f ? DIRECTION::Right : DIRECTION::Left;
}

void PlayerCombat::OnInputEvent(const std::string& action, BUTTONSTATE buttonState) {
    // AttackStates has to list PUNCH and KICK if presses during those moves are to be buffered,
    // since a state missing from it drops the press before handleAction sees it.
    if (isDead || !playerState || !inStates(AttackStates)) return;
    handleAction(action, buttonState);
}

// The order of the branches is their priority: the first match takes the press. True means the
// press was used up, even when the chosen attack has no animation trigger and nothing plays; in
// that case it does not fall through to a lower branch.
bool PlayerCombat::handleAction(const std::string& action, BUTTONSTATE buttonState) {
    const UNITSTATE current = state();
    const bool punch = isPress(action, buttonState, "Punch");
    const bool kick = isPress(action, buttonState, "Kick");
    const bool inPunchOrKick = current == UNITSTATE::PUNCH || current == UNITSTATE::KICK;

    // Running attacks.
    if ((punch || kick) && current == UNITSTATE::RUN && isGrounded) {
        setAnimatorBool("Run", false);
        DamageObject& attack = punch ? RunningPunch : RunningKick;
        // The state is ATTACK rather than PUNCH or KICK, so a later press is not treated as the
        // buffered continuation of a chain move.
        if (!attack.animTrigger.empty()) doAttack(attack, UNITSTATE::ATTACK, punch ? "Punch" : "Kick");
        return true;
    }
    // Picking up the item the fighter stands at.
    if (punch && itemInRange && isGrounded && !currentWeapon) {
        setAnimatorTrigger("Pickup");
        setState(UNITSTATE::PICKUPITEM);
        SetVelocity(glm::vec3(0.0f));
        // Two timers run side by side: pickupItem makes the hand-over and Ready ends the state. A
        // hit accepted before pickupItem fires cancels both, and the item stays where it lies.
        invoke("Ready", PickupReadyDelay);
        invoke("pickupItem", PickupItemDelay);
        return true;
    }
    if (punch && isGrounded && currentWeapon) {
        // With a weapon in hand this takes a grounded punch before the ground attack and the punch
        // chain below are considered. A running punch has been handled further up and still uses
        // the fist.
        useCurrentWeapon();
        return true;
    }
    // Ground attacks on a knocked-down enemy.
    if (punch && current != UNITSTATE::PUNCH && isGrounded && enemyDownNear()) {
        if (!GroundPunchData.animTrigger.empty()) doAttack(GroundPunchData, UNITSTATE::GROUNDPUNCH, "Punch");
        return true;
    }
    // The enemy search stands last in the condition so that it runs only once the cheap tests have
    // passed.
    if (kick && current != UNITSTATE::KICK && isGrounded && enemyDownNear()) {
        if (!GroundKickData.animTrigger.empty()) doAttack(GroundKickData, UNITSTATE::GROUNDKICK, "Kick");
        return true;
    }

    // With -1 the following chainStep yields 0 whether or not the combo window is open. After two
    // punches attackNum is 1; a kick then starts at KickCombo entry 0, where it would otherwise
    // continue with entry 2.
    if (resetComboChainOnChangeCombo && action != lastAttackInput) attackNum = -1;

    if (punch && !inPunchOrKick && isGrounded) {
        chainStep(PunchCombo, continuePunchCombo);
        startChainEntry(PunchCombo, UNITSTATE::PUNCH, "Punch");
        return true;
    }
    if (buttonState == BUTTONSTATE::PRESS && (action == "MEGACOMBO" || action == "SpecialPower") &&
        current != UNITSTATE::MEGACOMBO && isGrounded) {
        const bool mega = action == "MEGACOMBO";
        std::vector<DamageObject>& attacks = mega ? MegaCombodata : SpecialPower;
        // Tested before the draw, because an empty table has no index that could be drawn.
        if (attacks.empty()) {
            engine::log::warning(std::string("No ") + (mega ? "MegaCombodata" : "SpecialPower") + " attacks set on " +
                                 object().name() + "; the press does nothing");
            return true;
        }
        setState(mega ? UNITSTATE::MEGACOMBO : UNITSTATE::SPECIALPOWER);
        const int drawn = world().random().range(0, static_cast<int>(attacks.size()));
        doAttack(attacks[static_cast<std::size_t>(drawn)], UNITSTATE::PUNCH, "Punch");
        if (mega) {
            if (auto* movement = getComponent<PlayerMovement>()) movement->startRoutine(movement->MegaCombofn());
        }
        return true;
    }
    // A punch pressed during a punch is kept for the punch's end.
    if (punch && current == UNITSTATE::PUNCH && !continuePunchCombo && isGrounded &&
        attackNum < static_cast<int>(PunchCombo.size()) - 1) {
        // In a chain of 4 a press is kept while attackNum is 0, 1 or 2; at 3 there is no further
        // entry to follow. Ready plays the kept press. Setting one flag clears the other, so the
        // latest button decides which chain goes on.
        continuePunchCombo = true;
        continueKickCombo = false;
        return true;
    }
    if ((punch || kick) && !isGrounded) {
        if (!JumpKickData.animTrigger.empty()) {
            doAttack(JumpKickData, UNITSTATE::JUMPKICK, "Kick");
            startRoutine(JumpKickInProgress());
        }
        return true;
    }
    if (kick && !inPunchOrKick && isGrounded) {
        // Kicks do not look at currentWeapon, so the kick chain still works while a weapon is
        // carried.
        chainStep(KickCombo, continueKickCombo);
        startChainEntry(KickCombo, UNITSTATE::KICK, "Kick");
        return true;
    }
    if (kick && current == UNITSTATE::KICK && !continueKickCombo && isGrounded &&
        attackNum < static_cast<int>(KickCombo.size()) - 1) {
        continueKickCombo = true;
        continuePunchCombo = false;
        return true;
    }
    // Left over are releases, unknown actions and presses with nothing to add, such as another
    // punch while one is already kept.
    return false;
}

// --- attacks ---

void PlayerCombat::chainStep(const std::vector<DamageObject>& chain, bool buffered) {
    // The window runs from the start of the last attack through its duration plus its
    // comboResetTime. An attack at 10.0 with 0.5 and 0.3 keeps it open until 10.8: in a chain of 3
    // with attackNum 0, a press at 10.6 gives entry 1 and a press at 11.0 gives entry 0. After the
    // last entry the chain also starts over at 0.
    const bool inComboWindow =
        comboWindowOpen_ && now() < lastAttackTime + lastAttack.duration + lastAttack.comboResetTime;
    if (inComboWindow && !buffered && attackNum < static_cast<int>(chain.size()) - 1) attackNum += 1;
    else attackNum = 0;
}

bool PlayerCombat::startChainEntry(std::vector<DamageObject>& chain, UNITSTATE attackState, const std::string& input) {
    // Catches an empty chain, where chainStep and continueChain both arrive at index 0 while the
    // size is 0.
    if (attackNum < 0 || attackNum >= static_cast<int>(chain.size())) return false;
    DamageObject& entry = chain[static_cast<std::size_t>(attackNum)];
    if (entry.animTrigger.empty()) return false;
    doAttack(entry, attackState, input);
    return true;
}

void PlayerCombat::continueChain(std::vector<DamageObject>& chain, UNITSTATE attackState, const std::string& input) {
    // The time window is not consulted here, since the press came during the move that has just
    // ended. In a chain of 3, entry 0 leads to 1 and entry 2 wraps to 0.
    attackNum = attackNum >= static_cast<int>(chain.size()) - 1 ? 0 : attackNum + 1;
    // An entry that cannot be played ends the move, so the fighter is never left in an attack without a timer.
    if (!startChainEntry(chain, attackState, input)) setState(UNITSTATE::IDLE);
}

void PlayerCombat::doAttack(DamageObject& d, UNITSTATE attackState, const std::string& input) {
    // A timer left from the previous move would otherwise end this one early.
    cancelInvoke("Ready");
    setAnimatorTrigger(d.animTrigger);
    setState(attackState);
    d.inflictor = &object();
    // The copy is taken after the inflictor is set, so a target's Hit learns who struck it. Later
    // hit checks read this copy and not the table entry.
    lastAttack = d;
    hasLastAttack_ = true;
    comboWindowOpen_ = true;

    lastAttackTime = now();
    lastAttackInput = input;
    // CheckForHit strikes towards this remembered side even if currentDirection has changed by the
    // time of the impact.
    lastAttackDirection = currentDirection;
    TurnToDir(currentDirection);

    // In the air the velocity is left alone, so a jump kick keeps the arc of its jump.
    if (isGrounded) SetVelocity(glm::vec3(0.0f));
    if (d.forwardForce > 0.0f && animator) animator->AddForce(d.forwardForce);
    // A jump kick gets no timer because its length depends on the jump. Something else has to move
    // the fighter out of JUMPKICK, and JumpKickInProgress runs until that happens.
    if (attackState != UNITSTATE::JUMPKICK) invoke("Ready", d.duration);
}

void PlayerCombat::Ready() {
    // With comboContinueOnHit set, a missed punch loses its buffered follow-up: the fighter goes
    // to IDLE, and the closed window makes the next press start at entry 0.
    if (comboContinueOnHit && !targetHit) {
        continuePunchCombo = false;
        continueKickCombo = false;
        lastAttackTime = 0.0f;
        comboWindowOpen_ = false;  // a time of 0 alone leaves it open during a scene's first second
    }
    if (continuePunchCombo) {
        // Cleared before the next step starts, so that step's own Ready continues the chain only
        // if another press has come in meanwhile.
        continuePunchCombo = continueKickCombo = false;
        continueChain(PunchCombo, UNITSTATE::PUNCH, "Punch");
    } else if (continueKickCombo) {
        continuePunchCombo = continueKickCombo = false;
        continueChain(KickCombo, UNITSTATE::KICK, "Kick");
    } else {
        setState(UNITSTATE::IDLE);
    }
}

bool PlayerCombat::enemyDownNear() const {
    const glm::vec3 here = transform().position();
    const engine::SceneObject* nearest = nullptr;
    // Starting at the allowed distance makes this the range limit as well as the best value so
    // far; an enemy exactly at GroundAttackDistance does not count.
    float nearestDistance = GroundAttackDistance;
    // A visit over the tagged enemies builds no list: this runs on every punch and kick.
    world().forEachWithTag("Enemy", [&](const engine::SceneObject& enemy) {
        if (enemy.isDestroyPending()) return;
        const glm::vec3 there = enemy.transform().position();
        const bool faced = currentDirection == DIRECTION::Left ? there.x > here.x : there.x < here.x;
        if (!faced) return;
        const float distance = glm::distance(here, there);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = &enemy;
        }
    });
    if (!nearest) return false;
    // The state of the nearest enemy alone is examined. A standing enemy at 0.8 hides a lying one
    // at 1.2, and the press becomes an ordinary chain attack.
    const IEnemyState* enemy = nearest->getComponent<IEnemyState>();
    return enemy && enemy->GetEnemyState() == UNITSTATE::KNOCKDOWNGROUNDED;
}

// Returns the member list, which the next call refills, so a caller must not keep the reference
// for later use. Without a physics world the list is empty.
const std::vector<engine::Handle<engine::SceneObject>>& PlayerCombat::objectsInHitBox(DIRECTION facing) {
    hitBoxObjects_.clear();
    engine::PhysicsWorld* physics = engine::PhysicsWorld::of(world());
    if (!physics) return hitBoxObjects_;
    const glm::vec3 center = transform().position() + Up * lastAttack.collHeight +
                             WorldX * (lastAttack.collDistance * facingSign(facing));
    // The box takes half sizes: a CollSize of 0.6 and a hitZRange of 2 give 0.3, 0.3 and 1, a box
    // 0.6 wide and high and 2 deep. Depth comes from the fighter and not from the attack.
    const glm::vec3 halfExtents{lastAttack.CollSize / 2.0f, lastAttack.CollSize / 2.0f, hitZRange / 2.0f};
    physics->overlapBox(center, halfExtents, Unrotated, HitLayerMask, hitBoxColliders_);
    for (engine::Collider* collider : hitBoxColliders_) {
        engine::SceneObject* found = &collider->object();
        // An object with several colliders in the box is still one target.
        if (std::find(hitBoxObjects_.begin(), hitBoxObjects_.end(), found) == hitBoxObjects_.end())
            hitBoxObjects_.emplace_back(found);
    }
    return hitBoxObjects_;
}

void PlayerCombat::CheckForHit() {
    if (!hasLastAttack_) return;
    // Held by handle, and the list is walked by index: a hit may remove a target, or start a move that looks
    // again.
    const std::vector<engine::Handle<engine::SceneObject>>& found = objectsInHitBox(lastAttackDirection);
    if (found.empty()) targetHit = false;
    // Copied because a target's Hit may lead to a new move that replaces lastAttack; the remaining
    // targets of this impact still receive the same attack.
    const DamageObject attack = lastAttack;
    for (std::size_t i = 0; i < found.size(); ++i) {
        engine::SceneObject* target = found[i].get();
        if (!target) continue;  // removed by an earlier hit of this impact
        if (IDamagable<DamageObject>* damagable = findDamagable(*target)) {
            damagable->Hit(attack);
            targetHit = true;
        }
    }
    // Reported once per impact, however many targets were in the box. The input name set by
    // useCurrentWeapon tells a swing from a fist or foot.
    if (lastAttackInput == "WeaponAttack" && targetHit && currentWeapon) currentWeapon->onHitSomething();
}

engine::Routine PlayerCombat::JumpKickInProgress() {
    setAnimatorBool("JumpKickActive", true);
    std::vector<engine::Handle<engine::SceneObject>> alreadyHit;
    co_await engine::waitSeconds(JumpKickHitDelay);
    while (state() == UNITSTATE::JUMPKICK) {
        const std::vector<engine::Handle<engine::SceneObject>>& found = objectsInHitBox(currentDirection);
        for (std::size_t i = 0; i < found.size(); ++i) {
            engine::SceneObject* target = found[i].get();
            if (!target || contains(alreadyHit, target)) continue;
            // The box is checked anew in each frame of the kick, so this list keeps a target from
            // being struck again while the same jump kick lasts. Objects that take no damage are
            // noted too and not looked up a second time.
            alreadyHit.emplace_back(target);
            if (IDamagable<DamageObject>* damagable = findDamagable(*target)) {
                damagable->Hit(lastAttack);
                if (animator) animator->CamShake(HitShakeIntensity);
            }
        }
        co_await engine::nextFrame();
    }
}

void PlayerCombat::InstianteFireBall(const std::string& name) {
    if (!PowerEmiter) {
        engine::log::warning("No PowerEmiter set on " + object().name() + "; special power '" + name + "' not placed");
        return;
    }
    IObjectPool* pool = PoolHooks::pool();
    if (!pool) {
        engine::log::warning("no object pool in this scene: special power '" + name + "' not placed at " +
                             PowerEmiter->path());
        return;
    }
    const engine::Transform& emitter = PowerEmiter->transform();
    (void)pool->SpawnFromPool(name, emitter.position(), emitter.rotation());
}

// --- weapons and pickups ---

void PlayerCombat::useCurrentWeapon() {
    // The caller must have checked that currentWeapon holds a value. The steps below mirror
    // doAttack, except that a swing applies no forwardForce.
    Weapon& weapon = *currentWeapon;
    cancelInvoke("Ready");
    setState(UNITSTATE::USEWEAPON);
    TurnToDir(currentDirection);
    SetVelocity(glm::vec3(0.0f));
    lastAttackInput = "WeaponAttack";
    lastAttackTime = now();
    weapon.damageObject.inflictor = &object();
    lastAttack = weapon.damageObject;
    hasLastAttack_ = true;
    comboWindowOpen_ = true;
    lastAttackDirection = currentDirection;
    setAnimatorTrigger(weapon.damageObject.animTrigger);
    GlobalAudioPlayer::PlaySFX(weapon.useSound);
    const float duration = weapon.damageObject.duration;
    invoke("Ready", duration);

    // A weapon that has no counted use left breaks when this swing ends. "No use left" includes a durability of
    // 0 or below from the start, which would otherwise never break.
    bool lastUse = false;
    // For DEGENERATEONUSE the count is read after useWeapon has run, so 0 means this was the last
    // swing. In the other mode nothing has been counted for this swing yet, so 1 already marks the
    // last one and a weapon with 2 survives it.
    if (weapon.degenerateType == DEGENERATETYPE::DEGENERATEONUSE) {
        weapon.useWeapon();
        lastUse = weapon.timesToUse <= 0;
    } else {
        lastUse = weapon.timesToUse <= 1;
    }
    if (lastUse) startRoutine(destroyCurrentWeapon(duration));
}

engine::Routine PlayerCombat::destroyCurrentWeapon(float delay) {
    co_await engine::waitSeconds(delay);
    // The weapon may have gone during the wait.
    if (!currentWeapon) co_return;
    if (currentWeapon->degenerateType == DEGENERATETYPE::DEGENERATEONUSE)
        GlobalAudioPlayer::PlaySFX(currentWeapon->breakSound);
    // The hand copy goes at the end of the frame, so the broken model still finds where it was.
    if (engine::SceneObject* hand = currentWeapon->playerHandPrefab.get()) world().destroy(*hand);
    currentWeapon->BreakWeapon(world());
    // Comes last because it ends the Weapon that the steps above still read.
    currentWeapon.reset();
}

void PlayerCombat::equipWeapon(const Weapon& weapon) {
    // The old hand model has to go before the assignment below, which overwrites the handle to it.
    if (currentWeapon && currentWeapon->playerHandPrefab) world().destroy(*currentWeapon->playerHandPrefab);
    currentWeapon = weapon;
    currentWeapon->damageObject.inflictor = &object();
    const engine::SceneObject* handModel = currentWeapon->playerHandPrefab.get();
    if (!handModel) return;
    if (!weaponBone) {
        engine::log::warning("No weaponBone set on " + object().name() + "; weapon '" + weapon.weaponName +
                             "' is carried without a hand model");
        currentWeapon->playerHandPrefab.reset();  // never the prototype itself: breaking destroys the hand copy
        return;
    }
    // From here on playerHandPrefab means the copy in the fighter's hand and no longer the
    // prototype it arrived as. destroyCurrentWeapon and the next equipWeapon rely on this when
    // they destroy it.
    currentWeapon->playerHandPrefab = &world().instantiate(*handModel, weaponBone.get());
}

void PlayerCombat::ItemInRange(engine::SceneObject* item) { itemInRange = item; }

void PlayerCombat::ItemOutOfRange(engine::SceneObject* item) {
    // With items A and then B in range, B is the one remembered, and A going out of range must not
    // clear it.
    if (itemInRange && itemInRange.get() == item) itemInRange.reset();
}

void PlayerCombat::pickupItem() {
    // Runs a while after the press, so the item is looked up again; if it has vanished or gone out
    // of range, nothing is picked up. A WeaponPickup answers the message by calling equipWeapon.
    if (engine::SceneObject* item = itemInRange.get()) item->sendMessage("OnPickup", &object());
}

// --- being hit ---

bool PlayerCombat::facesTowards(const engine::SceneObject* other) const {
    // An unknown or vanished inflictor counts as standing behind, so such a hit is blocked only if
    // blockAttacksFromBehind is set.
    if (!other) return false;
    const float there = other->transform().position().x;
    const float here = transform().position().x;
    return currentDirection == DIRECTION::Left ? there > here : there < here;
}

void PlayerCombat::Hit(DamageObject d) {
    // With a threshold of 0.2, a hit at 5.1 after one at 5.0 is dropped entirely. Blocked hits
    // return before LastHitTime is set, so they neither start this pause nor count towards a
    // knockdown.
    if (now() < LastHitTime + hitThreshold || !inStates(HitableStates)) return;
    cancelInvoke();
    if (animator) animator->CamShake(HitShakeIntensity);

    const bool facingAttacker = facesTowards(d.inflictor.get());
    if (state() == UNITSTATE::DEFEND && !d.DefenceOverride && (facingAttacker || blockAttacksFromBehind)) {
        if (animator) animator->ShowDefendEffect();
        playSoundAbove(defenceHitSFX);
        if (animator) animator->AddForce(facingAttacker ? -hitKnockBackForce : hitKnockBackForce);
        // No Ready is scheduled for a blocked hit: update ends DEFEND when the key is released.
        return;
    }

    // A buffered press dies with the move it was meant to follow; the hit's own Ready must not resume it.
    continuePunchCombo = false;
    continueKickCombo = false;
    setAnimatorBool("Defend", false);
    // Must come before LastHitTime is set to now. In the other order the gap would read as 0 and
    // old hits would keep adding up.
    UpdateHitCounter();
    LastHitTime = now();
    if (animator) animator->ShowHitEffect();
    auto* health = getComponent<HealthSystem>();
    if (health) {
        health->SubstractHealth(d.damage);
        if (health->isDead()) return;  // the death message has been sent already
    }

    if ((hitKnockDownCount >= knockdownHitCount || !IsGrounded() || d.knockDown) &&
        state() != UNITSTATE::KNOCKDOWN) {
        hitKnockDownCount = 0;
        // An earlier sequence may still be in its closing waits. Left running, it would set
        // STANDUP or IDLE in the middle of the new fall.
        if (knockDownRoutine_ != 0) stopRoutine(knockDownRoutine_);
        knockDownRoutine_ = startRoutine(KnockDownSequence(d.inflictor));
        playSoundAbove(d.hitSFX);
        playSoundAbove(knockdownVoiceSFX);
        return;
    }

    setAnimatorTrigger("Hit" + std::to_string(world().random().range(1, 3)));
    SetVelocity(glm::vec3(0.0f));
    setState(UNITSTATE::HIT);
    if (animator) animator->AddForce(facingAttacker ? -HitReactionPush : HitReactionPush);
    playSoundAbove(d.hitSFX);
    playSoundAbove(hitVoiceSFX);
    // The cancelInvoke above dropped the earlier timers, so this is what brings the fighter out of
    // HIT.
    invoke("Ready", hitRecoveryTime);
}

void PlayerCombat::UpdateHitCounter() {
    // The gap is measured from the previous hit, not from the first of the series. With a reset
    // time of 2 and a hit at 10.0, one at 11.5 raises the count and one at 12.5 starts again at 1.
    if (now() - LastHitTime < static_cast<float>(hitKnockDownResetTime)) hitKnockDownCount += 1;
    else hitKnockDownCount = 1;
    LastHitTime = now();
}

bool PlayerCombat::IsGrounded() const {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::of(world());
    const auto* capsule = getComponent<engine::CapsuleCollider>();
    if (!physics || !capsule) return true;  // nothing to probe with: never knocked down for being airborne
    const glm::vec3 origin = transform().position() + capsule->center;
    // The ray starts at the capsule's centre, so half the height reaches its bottom and the margin
    // looks a little below: a height of 2 gives 1 plus the margin. Triggers are ignored, so a
    // trigger volume does not pass for ground.
    const float reach = capsule->height / 2.0f + GroundProbeMargin;
    return physics
        ->raycast(origin, Down, reach, engine::LayerMask::of(EnvironmentLayer), engine::QueryTriggers::Ignore)
        .has_value();
}

float PlayerCombat::gravityY() const {
    const engine::PhysicsWorld* physics = engine::PhysicsWorld::of(world());
    return physics ? physics->gravity().y : -9.81f;
}

engine::Routine PlayerCombat::KnockDownSequence(engine::Handle<engine::SceneObject> inflictor) {
    setState(UNITSTATE::KNOCKDOWN);
    if (animator) animator->stopAllRoutines();
    co_await engine::waitFixedStep();

    // The inflictor comes as a handle because it may be destroyed during the wait above; the
    // fighter then turns Right by default. Otherwise it turns towards the one who struck, and the
    // push below drives it the opposite way.
    const bool attackerOnTheLeft = inflictor && inflictor->transform().position().x > transform().position().x;
    const DIRECTION dir = attackerOnTheLeft ? DIRECTION::Left : DIRECTION::Right;
    currentDirection = dir;
    TurnToDir(dir);
    if (auto* movement = getComponent<PlayerMovement>()) {
        movement->jumpInProgress = false;
        movement->SetDirection(dir);
    }
    setAnimatorTrigger("KnockDown_Up");

    while (IsGrounded()) {
        // Asked for again in each physics step until the ray loses the ground, since the first
        // push may not yet lift the fighter beyond the probe's reach.
        SetVelocity({KnockbackForce * -facingSign(dir), KnockdownUpForce, 0.0f});
        co_await engine::waitFixedStep();
    }
    while (rb && rb->velocity().y >= 0.0f) co_await engine::waitFixedStep();

    setAnimatorTrigger("KnockDown_Down");
    while (!IsGrounded()) co_await engine::waitFixedStep();

    setAnimatorTrigger("KnockDown_End");
    if (animator) {
        animator->CamShake(KnockdownShakeIntensity);
        animator->ShowDustEffectLand();
    }
    GlobalAudioPlayer::PlaySFXAtPosition(dropSFX, transform().position());

    // Slide out of the fall over half a second.
    const glm::vec3 from = rb ? rb->velocity() : glm::vec3(0.0f);
    const float step = world().time().fixedDeltaTime();
    for (float t = 0.0f; t < 1.0f; t += world().time().deltaTime() * 2.0f) {
        const float vertical = rb ? rb->velocity().y : 0.0f;
        // The sideways speed fades in a straight line, so 4 at the start is 3 at t = 0.25. The
        // vertical part is read afresh each frame, because SetVelocity replaces the whole velocity
        // and an old value would undo what physics has done since.
        SetVelocity(glm::mix(glm::vec3(from.x, vertical + gravityY() * step, from.z), glm::vec3(0.0f, vertical, 0.0f),
                             t));
        co_await engine::nextFrame();
    }

    SetVelocity(glm::vec3(0.0f));
    co_await engine::waitSeconds(KnockdownTimeout);
    setAnimatorTrigger("StandUp");
    setState(UNITSTATE::STANDUP);
    co_await engine::waitSeconds(KnockdownStandUpTime);
    setState(UNITSTATE::IDLE);
}

void PlayerCombat::Death() {
    if (isDead) return;
    // Set first so that a repeated death message ends at the check above, and input and defending
    // stop at once.
    isDead = true;
    ILevelFlow* level = LevelHooks::level();
    if (level) level->fighterFell();

    // Has to come before deathSequence is started below, which it would otherwise stop as well.
    stopAllRoutines();
    knockDownRoutine_ = 0;
    if (animator) animator->stopAllRoutines();
    cancelInvoke();
    // Still takes effect after death, because fixedUpdate does not test isDead.
    SetVelocity(glm::vec3(0.0f));

    playSoundAbove(deathVoiceSFX);
    setAnimatorBool("Death", true);
    // The place is recorded now, while the fighter still exists; deathSequence destroys the object
    // later.
    if (level) level->markRevivePoint(transform().position(), transform().rotation());
    startRoutine(deathSequence());
}

engine::Routine PlayerCombat::deathSequence() {
    co_await engine::waitSeconds(DeathRemovalDelay);
    // The level is fetched again instead of being carried over from Death, since it may have
    // changed during the wait.
    if (ILevelFlow* level = LevelHooks::level()) level->showrevivepanel();
    world().destroy(object());
}

}  // namespace game

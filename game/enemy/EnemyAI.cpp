#include "game/enemy/EnemyAI.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/unit/UnitAnimator.h"
#include "game/enemy/EnemyManager.h"
#include "game/LevelHooks.h"
#include "game/progress/DifficultyNpc.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {
constexpr float DefaultRadius = 0.5f;       // the depth spreading's unit without a capsule
constexpr float SpreadInset = 0.1f;         // a spread offset stays this far inside the attack range
}  // namespace

void EnemyAI::describe(engine::TypeBuilder<EnemyAI>& type) {
    type.inherit<EnemyActions>()
        .field("enableAI", &EnemyAI::enableAI)
        .field("spawnitems", &EnemyAI::spawnitems)
        .field("ActiveAIStates", &EnemyAI::ActiveAIStates)
        .operation("SetZSpread", &EnemyAI::SetZSpread)
        .operation("Death", &EnemyAI::Death)
        .operation("onrevive", &EnemyAI::onrevive);
}

// --- life cycle ---

void EnemyAI::onEnable() {
    LevelHooks::onrespawn.add(this, [this] { onrevive(); });
}

void EnemyAI::onDisable() { LevelHooks::onrespawn.remove(this); }

void EnemyAI::start() {
    registerEnemy();
    if (randomizeValues) SetRandomValues();
    applyDifficulty();
    OnStart();
}

void EnemyAI::registerEnemy() {
    ZSpread = static_cast<float>(EnemyManager::RegisterEnemy(object()));
    invoke("SetZSpread", ZSpreadDelay);
}

// Later levels hit harder, walk faster and get up sooner: 5 % per level index of each value.
void EnemyAI::applyDifficulty() {
    for (DamageObject& attack : AttackList) attack.damage += DifficultyNpc::DmgToIncrease(attack.damage);
    walkSpeed += DifficultyNpc::Speedtoincrease(walkSpeed);
    const float levelIndex = static_cast<float>(DifficultyNpc::levelNumber());
    KnockdownTimeout = std::max(KnockdownTimeout - KnockdownTimeout / 100.0f * 5.0f * levelIndex, 0.0f);
}

void EnemyAI::onrevive() {
    // A dead enemy still flickering is not in the fight any more and takes no attacker's slot.
    if (isDead) return;
    registerEnemy();
    OnStart();
}

void EnemyAI::SetZSpread() {
    const float n = static_cast<float>(EnemyManager::enemyList.size());
    const float radius = capsule ? capsule->radius : DefaultRadius;
    ZSpread = zSpreadMultiplier * (ZSpread - (n - 1.0f) * 0.5f) * 2.0f * radius;
    // Kept within the attack range on both sides, so the spread stays symmetric around the fighter however many
    // enemies registered together.
    const float most = std::max(attackRangeDistance - SpreadInset, 0.0f);
    ZSpread = std::clamp(ZSpread, -most, most);
}

// --- the loop ---

void EnemyAI::update() {
    if (isDead) return;  // the death owns the state from now on
    if (!target || !enableAI) {
        Ready();
        return;
    }
    range = GetDistanceToTarget();
    if (inState(ActiveAIStates) && targetSpotted) AI();
    else if (glm::length(distanceToTarget) < sightDistance) targetSpotted = true;
}

RANGE EnemyAI::GetDistanceToTarget() {
    const engine::SceneObject* fighter = target.get();
    if (!fighter) return RANGE::FARRANGE;
    distanceToTarget = fighter->transform().position() - transform().position();
    distance = glm::length(distanceToTarget);
    const float dx = std::abs(distanceToTarget.x);
    if (dx <= attackRangeDistance)
        return std::abs(distanceToTarget.z) < hitZRange * 0.5f ? RANGE::ATTACKRANGE : RANGE::CLOSERANGE;
    if (dx < midRangeDistance) return RANGE::CLOSERANGE;
    if (dx <= closeRangeDistance) return RANGE::FARRANGE;  // only with a mid distance below the close one
    if (distance >= farRangeDistance) return RANGE::FARRANGE;
    return RANGE::MIDRANGE;
}

void EnemyAI::AI() {
    LookAtTarget(target.get());
    if (range == RANGE::ATTACKRANGE) {
        if (!cliffSpotted) {
            if (now() - lastAttackTime > attackInterval) ATTACK();
            else Ready();
            return;
        }
        // At a cliff's edge an engaging enemy stays where it is; the others keep their distance as usual.
        if (enemyTactic != ENEMYTACTIC::ENGAGE) keepByTactic(0.0f);
        return;
    }
    if (enemyTactic == ENEMYTACTIC::ENGAGE) WalkTo(attackRangeDistance, 0.0f);
    else keepByTactic(RangeMarging);
}

void EnemyAI::keepByTactic(float closeMargin) {
    switch (enemyTactic) {
    case ENEMYTACTIC::KEEPCLOSEDISTANCE: WalkTo(closeRangeDistance, closeMargin); break;
    case ENEMYTACTIC::KEEPMEDIUMDISTANCE: WalkTo(midRangeDistance, RangeMarging); break;
    case ENEMYTACTIC::KEEPFARDISTANCE: WalkTo(farRangeDistance, RangeMarging); break;
    case ENEMYTACTIC::STANDSTILL: Ready(); break;
    case ENEMYTACTIC::ENGAGE: WalkTo(attackRangeDistance, 0.0f); break;
    }
}

// --- death ---

void EnemyAI::Death() {
    if (isDead) return;
    stopEverything();
    isDead = true;
    enableAI = false;
    setAnimatorBool("isDead", true);
    SetVelocity({0.0f, rb ? rb->velocity().y : 0.0f, 0.0f});

    EnemyManager::RemoveEnemyFromList(&object());
    // Hit boxes look at the enemy's layers, so on "Default" it is not found any more.
    object().setLayer(world().layers().nameToLayer("Default"));

    if (enemyState == UNITSTATE::KNOCKDOWNGROUNDED) startRoutine(GroundHit());
    else setAnimatorTrigger("Death");
    if (spawnitems) spawnitems->instantiateitems();

    playSound("EnemyDeath");
    if (animator) animator->startRoutine(animator->FlickerCoroutine(FlickerDelay));
    enemyState = UNITSTATE::DEATH;
    isdead = true;
    DestroyUnit();
}

}  // namespace game

/*
 * Deals tactics to the enemies of one shared registry, so that a limited number engage while the
 * others keep their distance. Most calls first rebuild activeEnemies from enemyList and then reach
 * each enemy's AI through aiOf. setAgressive skips that rebuild and works on the list the last
 * refresh left. Registering an enemy deals no tactics by itself; that waits for SetEnemyTactics or
 * a removal.
 */
#include "game/enemy/EnemyManager.h"

#include "engine/core/SceneObject.h"
#include "game/enemy/EnemyAI.h"
#include "game/LevelHooks.h"

#include <algorithm>

namespace game {

EnemyAI* EnemyManager::aiOf(const engine::Handle<engine::SceneObject>& entry) {
    const engine::SceneObject* enemy = entry.get();
    return enemy ? enemy->getComponent<EnemyAI>() : nullptr;
}

// The index holds only until an entry before it is erased. An enemy registered twice has two
// entries, and RemoveEnemyFromList drops both.
int EnemyManager::RegisterEnemy(engine::SceneObject& enemy) {
    std::erase_if(enemyList, [](const engine::Handle<engine::SceneObject>& entry) { return !entry; });
    enemyList.emplace_back(&enemy);
    return static_cast<int>(enemyList.size()) - 1;
}

void EnemyManager::getActiveEnemies() {
    activeEnemies.clear();
    for (const auto& entry : enemyList)
        if (entry && entry->activeInHierarchy()) activeEnemies.push_back(entry);
}

void EnemyManager::RemoveEnemyFromList(engine::SceneObject* g) {
    std::erase_if(enemyList, [g](const engine::Handle<engine::SceneObject>& entry) { return entry.get() == g; });
    SetEnemyTactics();
}

void EnemyManager::SetEnemyTactics() {
    getActiveEnemies();
    const int attackers = MaxEnemyAttacking();
    int position = 0;
    // Registry order decides who engages: with a limit of 3 and five active enemies, positions 0
    // to 2 do. An entry without an AI still uses up a position.
    for (const auto& entry : activeEnemies) {
        if (EnemyAI* ai = aiOf(entry))
            ai->SetEnemyTactic(position < attackers ? ENEMYTACTIC::ENGAGE : ENEMYTACTIC::KEEPMEDIUMDISTANCE);
        ++position;
    }
}

int EnemyManager::MaxEnemyAttacking() {
    const IAttackerLimit* waves = LevelHooks::attackerLimit();
    return waves ? waves->maxAttackers() : DefaultMaxAttackers;
}

void EnemyManager::ForceEnemyTactic(ENEMYTACTIC tactic) {
    getActiveEnemies();
    for (const auto& entry : activeEnemies)
        if (EnemyAI* ai = aiOf(entry)) ai->SetEnemyTactic(tactic);
}

void EnemyManager::DisableAllEnemyAIs() {
    getActiveEnemies();
    for (const auto& entry : activeEnemies)
        if (EnemyAI* ai = aiOf(entry)) ai->enableAI = false;
}

void EnemyManager::EnableAllEnemyAi() {
    getActiveEnemies();
    for (const auto& entry : activeEnemies)
        if (EnemyAI* ai = aiOf(entry)) ai->enableAI = true;
}

void EnemyManager::PlayerHasDied() {
    // Must come before the clear, since the AIs are found through enemyList.
    DisableAllEnemyAIs();
    enemyList.clear();
}

// Reaches only what enemyList holds now, so after PlayerHasDied an enemy has to be registered
// again first.
void EnemyManager::PlayerHasRevived() { EnableAllEnemyAi(); }

// With A, B and C engaging, a hit on D makes D engage and A, the first in the list, step back.
// When no other enemy engages, nobody gives way.
void EnemyManager::setAgressive(engine::SceneObject* enemy) {
    EnemyAI* hit = enemy ? enemy->getComponent<EnemyAI>() : nullptr;
    if (!hit) return;
    hit->SetEnemyTactic(ENEMYTACTIC::ENGAGE);
    // The slot comes from an enemy that engages, so no more than before engage at once.
    for (const auto& entry : activeEnemies) {
        EnemyAI* other = aiOf(entry);
        if (!other || other == hit || other->enemyTactic != ENEMYTACTIC::ENGAGE) continue;
        other->SetEnemyTactic(ENEMYTACTIC::KEEPMEDIUMDISTANCE);
        return;
    }
}

void EnemyManager::clear() {
    enemyList.clear();
    enemiesAttackingPlayer.clear();
    activeEnemies.clear();
}

}  // namespace game

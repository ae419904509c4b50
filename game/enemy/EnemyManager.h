#pragma once
// The enemy registry: the enemies in play, and the dealing of tactics so that only a few of them engage the
// fighter at once (the wave system's MaxAttackers, 3 without one) while the others hover at medium distance.
//
// A static class: its lists live for the whole run and are shared by every enemy and the wave system. An enemy
// registers when it starts and leaves when it dies; the fighter's death empties the registry, and a revive
// registers every enemy still there again. Entries are handles, so an enemy removed by a scene change reads as
// gone; those are dropped whenever an enemy registers.

#include "engine/core/Handle.h"
#include "game/enemy/ENEMYTACTIC.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class EnemyAI;

class EnemyManager {
public:
    EnemyManager() = delete;

    // When no wave system says otherwise, this many enemies engage at once.
    static constexpr int DefaultMaxAttackers = 3;

    static inline std::vector<engine::Handle<engine::SceneObject>> enemyList;               // every registered enemy
    static inline std::vector<engine::Handle<engine::SceneObject>> enemiesAttackingPlayer;  // kept, never filled
    static inline std::vector<engine::Handle<engine::SceneObject>> activeEnemies;  // refreshed by getActiveEnemies

    // Adds an enemy to enemyList, first dropping entries that no longer exist; returns its index there.
    static int RegisterEnemy(engine::SceneObject& enemy);
    // activeEnemies := the entries of enemyList that exist and are active, in order.
    static void getActiveEnemies();
    // Removes g from enemyList, then deals the tactics again among those left.
    static void RemoveEnemyFromList(engine::SceneObject* g);
    // Refreshes activeEnemies; the first MaxEnemyAttacking engage, every later one keeps medium distance.
    static void SetEnemyTactics();
    // MaxAttackers of the level's wave system, or DefaultMaxAttackers when there is none.
    static int MaxEnemyAttacking();
    // Refreshes activeEnemies and gives every one of them that tactic.
    static void ForceEnemyTactic(ENEMYTACTIC tactic);
    // Refresh activeEnemies and switch the AI of each off, or on.
    static void DisableAllEnemyAIs();
    static void EnableAllEnemyAi();
    // The fighter has died: every enemy AI off and enemyList emptied.
    static void PlayerHasDied();
    // The fighter is back: every active enemy AI on.
    static void PlayerHasRevived();
    // A hit enemy that was not engaging takes an attacker's slot: it engages, and the first other enemy of
    // activeEnemies that engages keeps medium distance instead.
    static void setAgressive(engine::SceneObject* enemy);

    // Empties the three lists (a test, or a run that starts over).
    static void clear();

    // The enemy AI on a registry entry; nullptr when it is gone or has none.
    static EnemyAI* aiOf(const engine::Handle<engine::SceneObject>& entry);
};

}  // namespace game

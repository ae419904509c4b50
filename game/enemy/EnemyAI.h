#pragma once
// The enemy's decision loop on top of EnemyActions: every frame it measures how far the fighter is, classifies
// the distance into a range and, by the enemy's tactic, walks in, keeps a distance, stands or attacks. It also
// sets the enemy up when it starts (registration, random values, the level's difficulty), registers it again
// after a revive, and handles its death: the flicker, the drops and the announcement.
//
// The loop decides only in the states of ActiveAIStates (idle and walking): attacks, hit reactions, blocks and
// knock-downs end through Ready first.

#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"
#include "game/unit/IDamagable.h"
#include "game/enemy/EnemyActions.h"
#include "game/enemy/spawnitemsinenemy.h"

namespace game {

class EnemyAI : public EnemyActions, public IDamagable<DamageObject> {
public:
    static constexpr std::string_view typeName = "EnemyAI";
    static void describe(engine::TypeBuilder<EnemyAI>& type);

    // Seconds after the start, and after a revive, until the depth offset is worked out (the others have
    // registered by then).
    static constexpr float ZSpreadDelay = 0.1f;
    // Seconds after death until the flicker begins; it lasts 2 more, then the enemy is removed.
    static constexpr float FlickerDelay = 2.0f;

    bool enableAI = false;                       // the loop runs only while set
    static inline bool isdead = false;           // set whenever any enemy dies; the versus fight reads and clears it
    engine::Handle<spawnitemsinenemy> spawnitems;  // drops an item when the enemy dies
    std::vector<UNITSTATE> ActiveAIStates{UNITSTATE::IDLE, UNITSTATE::WALK};

    void Hit(DamageObject d) override { EnemyActions::Hit(std::move(d)); }

    void SetEnemyTactic(ENEMYTACTIC tactic) { enemyTactic = tactic; }
    // Spreads the approach points of the registered enemies in depth around the fighter.
    void SetZSpread();
    // The "Death" message of the HealthSystem; acts once.
    void Death();
    // The range class of the fighter's distance; also measures distanceToTarget and distance.
    RANGE GetDistanceToTarget();
    // The revive has placed a new fighter: register again and start over (without random values and difficulty).
    void onrevive();
    // One decision: turn to the fighter and act by range and tactic.
    void AI();

protected:
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void fixedUpdate() override { OnFixedUpdate(); }
    void update() override;
    void lateUpdate() override { OnLateUpdate(); }

private:
    void registerEnemy();
    void applyDifficulty();
    // The tactic's walk for a range other than attack range.
    void keepByTactic(float closeMargin);
};

}  // namespace game

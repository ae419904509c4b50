// Enemy attacks: the interval between them, the list played in order, and the hit box landing on the fighter.

#include "EnemyTestScene.h"

namespace game::enemy_testing {
namespace {

// Puts an enemy within reach of a fighter and judges its attacks by the recorded start times, the
// hit points lost and the position in the attack list. Most of the checks let the world run, so
// the enemy's own decisions and animation drive the attack; the last one switches the decisions
// off and calls the attack and its hit check by hand. Time advances in fixed steps, so intervals
// are met to within a frame or two.
class Attacks : public EnemyScene {
protected:
    // The fighter at the origin and an enemy one unit away on its -x side, already within attack range.
    EnemyAI& enemyBesideFighter(const std::function<void(EnemyAI&)>& setup = {}) {
        // The very high knock-down count keeps the fighter standing, so repeated hits keep landing
        // and its hit points show their sum.
        fighter = &spawnFighter({0.0f, 0.0f, 0.0f}, [](PlayerCombat& pc) { pc.knockdownHitCount = 1000; }, 100.0f);
        return spawnEnemy("Enemy", {-1.0f, 0.0f, 0.0f}, setup);
    }
    // The game times at which the enemy started an attack, over `seconds`.
    std::vector<float> attackTimes(EnemyAI& enemy, double seconds) {
        std::vector<float> times;
        float last = enemy.lastAttackTime;
        const double end = world.time().time() + seconds;
        while (world.time().time() < end) {
            world.frame(engine::Time::FixedStep);
            // Taking a hit changes lastAttackTime as well, so the state is needed to tell a
            // started attack from a restarted wait.
            if (enemy.enemyState == UNITSTATE::ATTACK && enemy.lastAttackTime != last) times.push_back(enemy.lastAttackTime);
            last = enemy.lastAttackTime;
        }
        return times;
    }
    PlayerCombat* fighter = nullptr;
};

TEST_F(Attacks, AnEnemyInRangeAttacksOncePerIntervalAndHitsTheFighter) {
    EnemyAI& enemy = enemyBesideFighter([](EnemyAI& ai) { ai.attackInterval = 1.0f; });
    // Attacks start shortly after 1, 2 and 3 seconds; the rest of the time lets the third impact
    // land before the hit points are read.
    const std::vector<float> times = attackTimes(enemy, 3.5);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_GT(times[0], 1.0f) << "the interval counts from the level's start too";
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_GT(times[i] - times[i - 1], 1.0f);
        EXPECT_LT(times[i] - times[i - 1], 1.1f) << "and no longer than a frame or two after it";
    }
    EXPECT_FLOAT_EQ(hitPoints(*fighter), 100.0f - 3 * 2.0f) << "each impact landed through the hit box";
}

TEST_F(Attacks, AHitTakenRestartsTheWaitForTheNextAttack) {
    EnemyAI& enemy = enemyBesideFighter([](EnemyAI& ai) { ai.attackInterval = 1.0f; });
    ASSERT_EQ(attackTimes(enemy, 1.2).size(), 1u);
    advance(0.3);  // the attack is over
    const float hitAt = static_cast<float>(world.time().time());
    enemy.Hit(blowFrom({0.0f, 0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(enemy.lastAttackTime, hitAt);
    const std::vector<float> times = attackTimes(enemy, 1.5);
    ASSERT_FALSE(times.empty());
    // The hit comes at about 1.5 s, so the next attack is due after 2.5 s. Counted from the first
    // attack it would come soon after 2 s and fail here.
    EXPECT_GT(times[0], hitAt + 1.0f);
}

TEST_F(Attacks, TheListIsPlayedInOrderAndEachImpactUsesTheEntryAnimated) {
    EnemyAI& enemy = enemyBesideFighter([](EnemyAI& ai) {
        ai.attackInterval = 0.6f;
        // Different damage values let each loss identify the entry that caused it.
        ai.AttackList = {strike("Punch", 1.0f), strike("Punch", 2.0f), strike("Punch", 4.0f)};
    });
    std::vector<float> losses;
    float before = hitPoints(*fighter);
    for (int attack = 0; attack < 4; ++attack) {
        ASSERT_TRUE(advanceUntil([&] { return hitPoints(*fighter) < before; }, 1.5)) << "attack " << attack;
        losses.push_back(before - hitPoints(*fighter));
        // The counter has already moved on when the impact lands, so the damage must come from the
        // entry being animated, not from the counter's current entry.
        EXPECT_EQ(enemy.AttackCounter, (attack + 1) % 3);
        before = hitPoints(*fighter);
    }
    EXPECT_EQ(losses, (std::vector<float>{1.0f, 2.0f, 4.0f, 1.0f}));
}

TEST_F(Attacks, AnEnemyWithNothingToAttackWithSaysSoAndWaits) {
    EnemyAI& enemy = enemyBesideFighter([](EnemyAI& ai) {
        ai.attackInterval = 0.2f;
        ai.AttackList.clear();
    });
    advance(1.0);
    EXPECT_TRUE(loggedContaining("/Enemy: EnemyActions has an empty AttackList"));
    EXPECT_NE(enemy.enemyState, UNITSTATE::ATTACK);
    EXPECT_FLOAT_EQ(hitPoints(*fighter), 100.0f);
}

TEST_F(Attacks, TheHitBoxReachesOnlyAheadAndNeverTheEnemyItself) {
    EnemyAI& enemy = enemyBesideFighter([](EnemyAI& ai) {
        // With its decisions off, the enemy attacks just when told to. Allowing hits on enemies
        // leaves the box's reach and the exclusion of itself as what spares the other two checks.
        ai.enableAI = false;
        ai.canHitEnemies = true;
    });
    EnemyAI& behind = spawnEnemy("Behind", {-2.0f, 0.0f, 0.0f}, [](EnemyAI& ai) { ai.enableAI = false; });
    advance(0.3);  // past the fighter's hit threshold counted from the start
    enemy.ATTACK();
    ASSERT_TRUE(enemy.hasLastAttack());
    EXPECT_EQ(enemy.currentDirection, DIRECTION::Left) << "turned to the fighter at larger x";
    enemy.CheckForHit();
    EXPECT_FLOAT_EQ(hitPoints(*fighter), 98.0f);
    EXPECT_FLOAT_EQ(hitPoints(enemy), 20.0f);
    EXPECT_FLOAT_EQ(hitPoints(behind), 20.0f) << "behind it, out of the box";
}

}  // namespace
}  // namespace game::enemy_testing

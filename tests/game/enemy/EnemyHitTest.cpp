// An enemy taking hits: blocking by chance, the hit reaction, the knock-down, and hits on the ground.

#include "EnemyTestScene.h"

namespace game::enemy_testing {
namespace {

// Sends blows straight into an enemy's Hit and follows its state, position and hit points through
// blocking, the hit reaction, the knock-down, lying on the ground and getting up. Each test picks
// the fighter's place to decide how far the enemy's own decisions interfere, then advances time to
// just before and just after a limit to show when a state ends. The enemy's hit points are high
// unless death is the subject, so repeated blows do not kill it. On the ground the rules change: a
// blow must be marked as a ground attack to count.
class EnemyHits : public EnemyScene {
protected:
    // An enemy at the origin and the fighter beyond its sight, so it stands idle between hits. (Without a
    // fighter at all an enemy idles every frame, which would end each reaction at once.)
    EnemyAI& standingEnemy(const std::function<void(EnemyAI&)>& setup = {}, glm::vec3 fighterAt = {0, 0, 15}) {
        spawnFighter(fighterAt);
        return spawnEnemy("Enemy", {0.0f, 0.0f, 0.0f}, setup, 1000.0f);
    }
};

struct BlockCase {
    std::string name;
    float defendChance;
    bool canDefendDuringAttack;
    UNITSTATE stateWhenHit;
    bool defenceOverride;
    bool blocks;
};
void PrintTo(const BlockCase& c, std::ostream* out) { *out << c.name; }

class Blocking : public EnemyHits, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(Blocking, HappensByChanceInTheDefendableStatesOnly) {
    const BlockCase& c = GetParam();
    EnemyAI& enemy = standingEnemy([&](EnemyAI& ai) {
        ai.defendChance = c.defendChance;
        ai.canDefendDuringAttack = c.canDefendDuringAttack;
        // Without this the enemy's own decisions could replace the state that is set by hand
        // below.
        ai.enableAI = false;
    });
    for (int hit = 0; hit < 20; ++hit) {
        SCOPED_TRACE(hit);
        // Ends the reaction or block left by the previous blow, so each round starts alike before
        // the state under test is forced.
        enemy.Ready();
        enemy.enemyState = c.stateWhenHit;
        const float before = hitPoints(enemy);
        DamageObject blow = blowFrom({1.0f, 0.0f, 0.0f});
        blow.DefenceOverride = c.defenceOverride;
        enemy.Hit(blow);
        EXPECT_EQ(enemy.enemyState, c.blocks ? UNITSTATE::DEFEND : UNITSTATE::HIT);
        // A block costs nothing; a blow that lands costs its 2 points. Twenty landed blows take 40
        // of the 1000 points, far from death.
        EXPECT_FLOAT_EQ(hitPoints(enemy), c.blocks ? before : before - 2.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Hits, Blocking,
    ::testing::Values(BlockCase{"ChanceZeroNeverBlocks", 0.0f, false, UNITSTATE::IDLE, false, false},
                      BlockCase{"ChanceHundredAlwaysBlocks", 100.0f, false, UNITSTATE::IDLE, false, true},
                      BlockCase{"WhileWalking", 100.0f, false, UNITSTATE::WALK, false, true},
                      BlockCase{"DefenceOverrideAlwaysLands", 100.0f, false, UNITSTATE::IDLE, true, false},
                      BlockCase{"NotDuringAHitReaction", 100.0f, false, UNITSTATE::HIT, false, false},
                      BlockCase{"NotWhileAttacking", 100.0f, false, UNITSTATE::ATTACK, false, false},
                      BlockCase{"WhileAttackingWhenAllowed", 100.0f, true, UNITSTATE::ATTACK, false, true}),
    CaseName());

TEST_F(EnemyHits, ABlockLastsUntilTheDefendAnimationEnds) {
    // The fighter stands nearer than the default 15 units, so the enemy has a reason to act while
    // it is still blocking.
    EnemyAI& enemy = standingEnemy([](EnemyAI& ai) { ai.defendChance = 100.0f; }, {8.0f, 0.0f, 0.0f});
    enemy.Hit(blowFrom({1.0f, 0.0f, 0.0f}));
    ASSERT_EQ(enemy.enemyState, UNITSTATE::DEFEND);
    advance(0.25);
    EXPECT_EQ(enemy.enemyState, UNITSTATE::DEFEND) << "the decisions wait for the block to end";
    advance(0.15);
    EXPECT_NE(enemy.enemyState, UNITSTATE::DEFEND) << "the clip's Ready ended it";
}

TEST_F(EnemyHits, AHitReactionFacesTheAttackerPushesBackAndEndsAfterTheRecoveryTime) {
    // The attacker is at larger x, which is Left here, so facing it means Left and being pushed
    // back means a falling x.
    EnemyAI& enemy = standingEnemy([](EnemyAI& ai) { ai.hitRecoveryTime = 0.4f; }, {1.0f, 0.0f, 0.0f});
    enemy.Hit(blowFrom({1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(enemy.enemyState, UNITSTATE::HIT);
    EXPECT_EQ(enemy.currentDirection, DIRECTION::Left);
    advance(0.2);
    EXPECT_LT(enemy.transform().position().x, -0.1f) << "pushed away from the attacker";
    EXPECT_EQ(enemy.enemyState, UNITSTATE::HIT);
    // This brings the total to 0.42 s, just past the 0.4 s recovery.
    advance(0.22);
    EXPECT_NE(enemy.enemyState, UNITSTATE::HIT);
}

// The enemy knocked down and lying on its back: only ground attacks reach it, each restarting its wait.
TEST_F(EnemyHits, AKnockedDownEnemyTakesOnlyGroundAttacksEachRestartingItsWaitThenGetsUp) {
    EnemyAI& enemy = standingEnemy([](EnemyAI& ai) {
        ai.KnockdownTimeout = 1.0f;
        ai.standUpTime = 0.5f;
    });
    DamageObject knockDown = blowFrom({1.0f, 0.0f, 0.0f});
    knockDown.knockDown = true;
    enemy.Hit(knockDown);
    EXPECT_EQ(enemy.enemyState, UNITSTATE::KNOCKDOWN);
    float highest = 0.0f;
    ASSERT_TRUE(advanceUntil(
        [&] {
            // The peak is recorded inside the condition because the enemy is back on the ground by
            // the time the wait ends.
            highest = std::max(highest, enemy.transform().position().y);
            return enemy.enemyState == UNITSTATE::KNOCKDOWNGROUNDED;
        },
        3.0));
    EXPECT_GT(highest, 0.5f) << "thrown up";
    EXPECT_LT(enemy.transform().position().x, -0.5f) << "and away from the attacker";
    EXPECT_EQ(enemy.currentDirection, DIRECTION::Left) << "facing the attacker";

    const float lying = hitPoints(enemy);
    enemy.Hit(blowFrom({1.0f, 0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(hitPoints(enemy), lying) << "a normal hit misses an enemy on the ground";
    EXPECT_EQ(enemy.enemyState, UNITSTATE::KNOCKDOWNGROUNDED);

    // Uses up 0.8 s of the 1 s on the ground. Without a restart by the ground attack, the next 0.8
    // s would make 1.6 s and the enemy would be up already.
    advance(0.8);
    for (int groundHit = 0; groundHit < 2; ++groundHit) {
        DamageObject groundPunch = blowFrom({1.0f, 0.0f, 0.0f});
        groundPunch.isGroundAttack = true;
        enemy.Hit(groundPunch);
        EXPECT_EQ(enemy.enemyState, UNITSTATE::KNOCKDOWNGROUNDED) << "still down, ready for the next";
        advance(0.8);
        EXPECT_EQ(enemy.enemyState, UNITSTATE::KNOCKDOWNGROUNDED) << "the wait started over";
    }
    // Two ground attacks at 2 points each; the normal hit before them took nothing.
    EXPECT_FLOAT_EQ(hitPoints(enemy), lying - 4.0f);
    // The last ground attack was 0.8 s ago, so this makes 1.05 s and passes the 1 s limit. The
    // 0.55 s after it then covers the 0.5 s of standing up.
    advance(0.25);
    EXPECT_EQ(enemy.enemyState, UNITSTATE::STANDUP);
    advance(0.55);
    EXPECT_EQ(enemy.enemyState, UNITSTATE::IDLE);
}

// Knocked back into a wall it leans a little into it: the wall is no ground to be thrown up from again.
TEST_F(EnemyHits, AKnockDownAgainstAWallThrowsTheEnemyUpOnceAndItFallsBackBesideTheWall) {
    EnemyAI& enemy = standingEnemy();
    const float radius = enemy.object().getComponent<engine::CapsuleCollider>()->radius;
    engine::SceneObject& wall = world.createObject("Wall");
    wall.setLayer(EnvironmentLayer);
    // The box is 1 wide, so its near face is at x = -(radius - 0.02), which puts it 0.02 inside
    // the enemy's capsule. Being 12 high and centred at 6, it stands on the floor and is too tall
    // to be thrown over.
    wall.transform().localPosition = {-(radius - 0.02f) - 0.5f, 6.0f, 0.0f};
    wall.addComponent<engine::BoxCollider>()->size = {1.0f, 12.0f, 6.0f};
    advance(0.05);
    DamageObject knockDown = blowFrom({1.0f, 0.0f, 0.0f});
    knockDown.knockDown = true;
    enemy.Hit(knockDown);
    float highest = 0.0f;
    ASSERT_TRUE(advanceUntil(
        [&] {
            highest = std::max(highest, enemy.transform().position().y);
            return enemy.enemyState == UNITSTATE::KNOCKDOWNGROUNDED;
        },
        3.0))
        << "still at " << enemy.transform().position().y << " m";
    EXPECT_GT(highest, 0.5f) << "thrown up";
    // If the wall counted as ground, the enemy would be thrown up again while touching it and
    // climb past this height.
    EXPECT_LT(highest, 3.0f) << "as high as one throw goes, not up the wall";
    advance(0.5);
    EXPECT_LT(enemy.transform().position().y, 0.1f) << "lying on the floor";
    EXPECT_GT(enemy.transform().position().x, -radius - 0.05f) << "on the street's side of the wall";
}

TEST_F(EnemyHits, TheFighterPunchesAnEnemyLyingBeforeItWithAGroundPunch) {
    // The fighter starts far off, so the enemy stays idle until the blow, and is moved next to it
    // once it is lying down.
    PlayerCombat& fighter = spawnFighter({0.0f, 0.0f, 15.0f});
    EnemyAI& enemy = spawnEnemy("Enemy", {0.0f, 0.0f, 0.0f}, [](EnemyAI& ai) { ai.KnockdownTimeout = 2.0f; });
    DamageObject knockDown = blowFrom({1.0f, 0.0f, 0.0f});
    knockDown.knockDown = true;
    enemy.Hit(knockDown);
    ASSERT_TRUE(advanceUntil([&] { return enemy.enemyState == UNITSTATE::KNOCKDOWNGROUNDED; }, 3.0));
    const glm::vec3 lying = enemy.transform().position();
    fighter.transform().setPosition({lying.x + 1.0f, 0.0f, lying.z});  // facing Right, towards it
    advance(0.1);
    const float before = hitPoints(enemy);
    // The press is handled inside raise(), so the state can be checked before time advances. The
    // fighter must pick the ground punch by itself from the enemy lying in front of it.
    InputManager::onInputEvent.raise("Punch", BUTTONSTATE::PRESS);
    EXPECT_EQ(fighter.playerState->currentState, UNITSTATE::GROUNDPUNCH);
    advance(0.2);  // the punch's impact
    EXPECT_FLOAT_EQ(hitPoints(enemy), before - 1.0f);
    EXPECT_EQ(enemy.enemyState, UNITSTATE::KNOCKDOWNGROUNDED);
}

TEST_F(EnemyHits, AnEnemyKilledOnTheGroundStaysDownAndDies) {
    spawnFighter({0.0f, 0.0f, 15.0f});
    // Of 3 points the knock-down takes 1 and leaves 2, so the enemy reaches the ground alive and
    // the 5-point ground punch kills it there.
    EnemyAI& enemy = spawnEnemy("Enemy", {0.0f, 0.0f, 0.0f}, [](EnemyAI& ai) { ai.KnockdownTimeout = 1.0f; }, 3.0f);
    DamageObject knockDown = blowFrom({1.0f, 0.0f, 0.0f}, 1.0f);
    knockDown.knockDown = true;
    enemy.Hit(knockDown);
    ASSERT_TRUE(advanceUntil([&] { return enemy.enemyState == UNITSTATE::KNOCKDOWNGROUNDED; }, 3.0));
    DamageObject groundPunch = blowFrom({1.0f, 0.0f, 0.0f}, 5.0f);
    groundPunch.isGroundAttack = true;
    enemy.Hit(groundPunch);
    EXPECT_TRUE(enemy.isDead);
    EXPECT_EQ(enemy.enemyState, UNITSTATE::DEATH);
    // Longer than the 1 s knock-down wait, so a stand-up still pending from before the death would
    // show, yet shorter than the time until the body is removed.
    advance(1.5);
    EXPECT_EQ(enemy.enemyState, UNITSTATE::DEATH) << "it never gets up";
}

}  // namespace
}  // namespace game::enemy_testing

// The fighter on the receiving end of enemies: blocks by facing, knock-downs by a quick series of hits, and its
// death, which switches every enemy off and hands the level its revive offer.

#include "EnemyTestScene.h"

namespace game::enemy_testing {
namespace {

// Blows reach the fighter either from an enemy's own AI and animation or by a direct call to Hit
// or SubstractHealth, and the result is read from its UnitState, its HealthSystem and
// hitKnockDownCount. A death travels further, through the level manager to the enemies and their
// registry, so the tests about it call spawnManager before anyone falls. The defend key, the
// registry and the manager's instance are statics that the fixture resets around each test.
class FighterHits : public EnemyScene {
protected:
    // Sets the shared key flag and plays one frame so that the fighter can react to it. The flag
    // stays as set until the next call or the fixture's reset, so one call holds the block through
    // a whole test.
    void defend(bool held) {
        InputManager::defendKeyDown = held;
        world.frame(engine::Time::FixedStep);
    }
};

struct FacingCase {
    std::string name;
    float enemyX;                 // the fighter at the origin faces Right, towards -x
    bool blockAttacksFromBehind;
    bool blocked;
};
void PrintTo(const FacingCase& c, std::ostream* out) { *out << c.name; }

class BlockingEnemies : public FighterHits, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(BlockingEnemies, StopOnlyTheAttacksTheFighterFaces) {
    const FacingCase& c = GetParam();
    PlayerCombat& fighter = spawnFighter({0.0f, 0.0f, 0.0f}, [&](PlayerCombat& pc) {
        pc.blockAttacksFromBehind = c.blockAttacksFromBehind;
    });
    EnemyAI& enemy = spawnEnemy("Enemy", {c.enemyX, 0.0f, 0.0f}, [](EnemyAI& ai) { ai.attackInterval = 0.5f; });
    defend(true);
    ASSERT_EQ(fighter.playerState->currentState, UNITSTATE::DEFEND);
    ASSERT_TRUE(advanceUntil([&] { return enemy.enemyState == UNITSTATE::ATTACK; }, 2.0));
    // The impact comes 0.1 s into the clip and the attack lasts 0.5 s, so 0.3 s is enough for one
    // blow and too short for a second. Unblocked, that makes 20 - 2 = 18.
    advance(0.3);  // past the attack's impact
    EXPECT_FLOAT_EQ(hitPoints(fighter), c.blocked ? 20.0f : 18.0f);
    // A blocked blow does not count towards a knock-down either.
    EXPECT_EQ(fighter.hitKnockDownCount, c.blocked ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Hits, BlockingEnemies,
                         ::testing::Values(FacingCase{"Faced", -1.0f, false, true},
                                           FacingCase{"FromBehind", 1.0f, false, false},
                                           FacingCase{"FromBehindWhenAllowed", 1.0f, true, true}),
                         CaseName());

struct SeriesCase {
    std::string name;
    std::vector<double> gaps;  // seconds between the hits
    bool knockedDown;          // by the last one
    int count;                 // hits counted towards a knock-down after the last
};
void PrintTo(const SeriesCase& c, std::ostream* out) { *out << c.name; }

class HitSeries : public FighterHits, public ::testing::WithParamInterface<SeriesCase> {};

TEST_P(HitSeries, KnocksDownOnTheThirdQuickHitAndStartsOverAfterTheResetTime) {
    const SeriesCase& c = GetParam();
    PlayerCombat& fighter = spawnFighter({0.0f, 0.0f, 0.0f}, {}, 100.0f);
    // The enemy only serves as the inflictor; with its AI off, the test's own calls are the only
    // hits that count.
    EnemyAI& enemy = spawnEnemy("Enemy", {-1.0f, 0.0f, 0.0f}, [](EnemyAI& ai) { ai.enableAI = false; });
    advance(0.5);
    DamageObject blow = strike("Punch");
    blow.inflictor = &enemy.object();
    fighter.Hit(blow);
    // The first hit came before the loop, so two gaps make three hits.
    for (double gap : c.gaps) {
        advance(gap);
        // The fighter must have recovered from the last hit, so that the state read at the end
        // comes from the final one.
        ASSERT_EQ(fighter.playerState->currentState, UNITSTATE::IDLE);
        fighter.Hit(blow);
    }
    EXPECT_EQ(fighter.playerState->currentState, c.knockedDown ? UNITSTATE::KNOCKDOWN : UNITSTATE::HIT);
    EXPECT_EQ(fighter.hitKnockDownCount, c.count);
}

// The reset time lies between 1.9 and 2.05 s and runs from the latest hit: two gaps of 1.9 still
// knock down, though 3.8 s pass in all. A late third hit counts 1, 2, then 1 again; a late second
// one counts 1, 1, 2. A knock-down sets the count back to 0.
INSTANTIATE_TEST_SUITE_P(Hits, HitSeries,
                         ::testing::Values(SeriesCase{"ThreeQuickHits", {0.5, 0.5}, true, 0},
                                           SeriesCase{"TheThirdTooLate", {0.5, 2.05}, false, 1},
                                           SeriesCase{"TheSecondTooLate", {2.05, 0.5}, false, 2},
                                           SeriesCase{"JustInsideTheResetTime", {1.9, 1.9}, true, 0}),
                         CaseName());

TEST_F(FighterHits, AnEnemysKnockDownAttackThrowsTheFighterDownAndItGetsUp) {
    PlayerCombat& fighter = spawnFighter({0.0f, 0.0f, 0.0f}, {}, 100.0f);
    spawnEnemy("Enemy", {-1.0f, 0.0f, 0.0f}, [](EnemyAI& ai) {
        ai.attackInterval = 0.5f;
        // spawnEnemy fills AttackList before it calls setup, so the first entry exists here.
        ai.AttackList[0].knockDown = true;
    });
    ASSERT_TRUE(advanceUntil([&] { return fighter.playerState->currentState == UNITSTATE::KNOCKDOWN; }, 2.0));
    // The states are awaited in the order they pass, each wait starting where the last ended, so a
    // fighter that skipped STANDUP would fail.
    EXPECT_TRUE(advanceUntil([&] { return fighter.playerState->currentState == UNITSTATE::STANDUP; }, 3.0));
    EXPECT_TRUE(advanceUntil([&] { return fighter.playerState->currentState == UNITSTATE::IDLE; }, 1.0));
    EXPECT_LT(hitPoints(fighter), 100.0f);
}

TEST_F(FighterHits, TheFightersDeathSwitchesEveryEnemyOffAndOffersTheReviveThreeSecondsLater) {
    GameMangaer& manager = spawnManager();
    // Two blows of 2 use up these 4 hit points, so the near enemy brings about the death by
    // itself.
    PlayerCombat& fighter = spawnFighter({0.0f, 0.0f, 0.0f}, {}, 4.0f);
    // The reference dangles once the fighter is removed, while the handle turns false and can
    // still be tested at the end.
    engine::Handle<engine::SceneObject> fighterObject = &fighter.object();
    EnemyAI& near = spawnEnemy("Near", {-1.0f, 0.0f, 0.0f}, [](EnemyAI& ai) { ai.attackInterval = 0.3f; });
    EnemyAI& far = spawnEnemy("Far", {-6.0f, 0.0f, 2.0f});
    ASSERT_TRUE(advanceUntil([&] { return fighter.isDead; }, 5.0));

    EXPECT_TRUE(manager.isgamefailed);
    EXPECT_FALSE(near.enableAI);
    EXPECT_FALSE(far.enableAI);
    EXPECT_TRUE(EnemyManager::enemyList.empty());
    EXPECT_EQ(manager.PrevPosbeforRevived->transform().position(), fighter.transform().position());

    // Both positions are taken right at the death, so any walking after it shows up below.
    const glm::vec3 nearAt = near.transform().position();
    const glm::vec3 farAt = far.transform().position();
    advance(1.0);
    EXPECT_EQ(near.enemyState, UNITSTATE::IDLE);
    EXPECT_EQ(far.enemyState, UNITSTATE::IDLE);
    EXPECT_LT(glm::distance(near.transform().position(), nearAt), 0.05f) << "the enemies stopped";
    EXPECT_LT(glm::distance(far.transform().position(), farAt), 0.05f);
    EXPECT_FALSE(manager.Revivepanel->activeSelf());

    // Together with the 1 s above this makes 3.05 s, just past the delay; the check before it
    // proves that the panel did not open early.
    advance(2.05);
    EXPECT_TRUE(manager.Revivepanel->activeSelf()) << "offered 3 seconds after the fall, in adventure";
    world.frame(engine::Time::FixedStep);
    EXPECT_FALSE(fighterObject) << "the fallen fighter is removed";
}

TEST_F(FighterHits, AReviveRegistersTheLivingEnemiesAgainAndTheyFightTheNewFighter) {
    spawnManager();  // the fighter's fall reaches the enemies through the level
    PlayerCombat& fighter = spawnFighter({0.0f, 0.0f, 0.0f}, {}, 100.0f);
    EnemyAI& living = spawnEnemy("Living", {-4.0f, 0.0f, 0.0f});
    EnemyAI& dying = spawnEnemy("Dying", {-6.0f, 0.0f, 2.0f});
    // This enemy dies first, so it has already left the registry when the fighter's fall empties
    // the rest.
    dying.getComponent<HealthSystem>()->SubstractHealth(100.0f);
    fighter.getComponent<HealthSystem>()->SubstractHealth(100.0f);
    ASSERT_TRUE(EnemyManager::enemyList.empty());
    advance(3.1);  // the fallen fighter is gone

    // The new fighter has to exist before the two calls below, or the living enemy would have no
    // one to take as its target. At 6 units it is also within sight, so the enemy can start
    // walking at once.
    PlayerCombat& revived = spawnFighter({2.0f, 0.0f, 0.0f}, {}, 100.0f);
    GameMangaer::onrespawn.raise();
    EnemyManager::EnableAllEnemyAi();
    ASSERT_EQ(EnemyManager::enemyList.size(), 1u) << "the dead one takes no place";
    EXPECT_EQ(EnemyManager::enemyList[0].get(), &living.object());
    EXPECT_EQ(living.target.get(), &revived.object());
    EXPECT_TRUE(living.enableAI);
    EXPECT_TRUE(advanceUntil([&] { return living.enemyState == UNITSTATE::WALK; }, 1.0));
}

}  // namespace
}  // namespace game::enemy_testing

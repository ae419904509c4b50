// How an enemy sees the fighter: the range classes of its distance, and the sight that, once it has seen the
// fighter, never forgets.

#include "EnemyTestScene.h"

namespace game::enemy_testing {
namespace {

// The range cases place a bare object at a known offset and call GetDistanceToTarget directly,
// which returns the class and also stores the full distance in the enemy. The scene tests let the
// AI run instead and follow targetSpotted, the state and the position over time. There the enemy
// finds its target as it starts, so the fighter has to be spawned before it.
struct RangeCase {
    std::string name;
    glm::vec3 offset;  // the fighter, from the enemy
    RANGE expected;
    // The defaults serve the cases that name no distances. With mid 1.6 and close 2.5, a target 2
    // units away fits neither nearer class and comes out as FARRANGE.
    float midRange = 3.0f;
    float closeRange = 2.0f;
};
void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.name; }

class RangeClasses : public EnemyScene, public ::testing::WithParamInterface<RangeCase> {};

// Depth counts apart from x: at {1, 0, 1} x is within reach, but a depth of 1 is not under half of
// 2, so the class is CLOSERANGE. At {3.5, 0, 3} x alone is below 4.5, yet the whole length is
// about 4.6, hence FARRANGE.
TEST_P(RangeClasses, FollowTheDistanceAlongXThenInDepthThenInAll) {
    const RangeCase& c = GetParam();
    EnemyAI& enemy = spawnEnemy("Enemy", {0.0f, 0.0f, 0.0f}, [&](EnemyAI& ai) {
        ai.enableAI = false;
        ai.midRangeDistance = c.midRange;
        ai.closeRangeDistance = c.closeRange;
    });
    // Position is all that is measured, so the target needs no fighter components.
    engine::SceneObject& fighter = world.createObject("Fighter");
    fighter.transform().localPosition = c.offset;
    enemy.target = &fighter;
    EXPECT_EQ(enemy.GetDistanceToTarget(), c.expected);
    EXPECT_FLOAT_EQ(enemy.distance, glm::length(c.offset));
}

// Attack range 1.4 along x and depth under half of hitZRange 2; mid 3, far 4.5.
INSTANTIATE_TEST_SUITE_P(
    Ranges, RangeClasses,
    ::testing::Values(RangeCase{"AheadWithinReach", {1.0f, 0.0f, 0.0f}, RANGE::ATTACKRANGE},
                      RangeCase{"OnTheEdgeOfReachOnTheOtherSide", {-1.4f, 0.0f, 0.5f}, RANGE::ATTACKRANGE},
                      RangeCase{"WithinReachAlongXButTooDeep", {1.0f, 0.0f, 1.0f}, RANGE::CLOSERANGE},
                      RangeCase{"NearerThanTheMidDistance", {2.5f, 0.0f, 0.0f}, RANGE::CLOSERANGE},
                      RangeCase{"BeyondMidWithinFar", {3.5f, 0.0f, 0.0f}, RANGE::MIDRANGE},
                      RangeCase{"BeyondMidAndFarInAll", {3.5f, 0.0f, 3.0f}, RANGE::FARRANGE},
                      RangeCase{"FarAway", {-6.0f, 0.0f, 0.0f}, RANGE::FARRANGE},
                      RangeCase{"MidBelowCloseLeavesAGapThatCountsFar", {2.0f, 0.0f, 0.0f}, RANGE::FARRANGE, 1.6f,
                                2.5f}),
    CaseName());

TEST_F(EnemyScene, WithoutATargetTheFighterIsFarAwayAndTheEnemyIdles) {
    EnemyAI& enemy = spawnEnemy("Enemy", {0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(enemy.target);
    // A missing target is a valid state that yields a range class, not an error.
    EXPECT_EQ(enemy.GetDistanceToTarget(), RANGE::FARRANGE);
    advance(0.5);
    EXPECT_EQ(enemy.enemyState, UNITSTATE::IDLE);
    EXPECT_FALSE(enemy.targetSpotted);
}

TEST_F(EnemyScene, AnEnemyNoticesTheFighterWithinSightAndNeverForgets) {
    PlayerCombat& fighter = spawnFighter({12.0f, 0.0f, 0.0f});
    EnemyAI& enemy = spawnEnemy("Enemy", {0.0f, 0.0f, 0.0f});
    ASSERT_EQ(enemy.target.get(), &fighter.object());
    advance(1.0);
    EXPECT_FALSE(enemy.targetSpotted) << "12 units away, beyond its sight of 10";
    EXPECT_EQ(enemy.enemyState, UNITSTATE::IDLE);
    EXPECT_NEAR(enemy.transform().position().x, 0.0f, 1e-3f);

    // 9 units is just inside the sight of 10, so the next frames must set targetSpotted.
    fighter.transform().setPosition({9.0f, 0.0f, 0.0f});
    advance(0.1);
    EXPECT_TRUE(enemy.targetSpotted);
    advance(0.5);
    EXPECT_EQ(enemy.enemyState, UNITSTATE::WALK);
    EXPECT_GT(enemy.transform().position().x, 0.3f) << "walking in";

    // Three times the sight distance: if spotting were tested afresh each frame, the flag would
    // drop and the enemy would stop.
    fighter.transform().setPosition({30.0f, 0.0f, 0.0f});
    // Taken after the fighter has moved, so that only steps made while it is out of sight count.
    const float before = enemy.transform().position().x;
    advance(0.5);
    EXPECT_TRUE(enemy.targetSpotted);
    EXPECT_GT(enemy.transform().position().x, before + 0.3f) << "still following, out of sight";
    EXPECT_EQ(enemy.currentDirection, DIRECTION::Left) << "the fighter is at larger x";
}

}  // namespace
}  // namespace game::enemy_testing

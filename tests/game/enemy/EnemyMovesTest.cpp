// How enemies move and start: walking in, keeping a distance, stopping at walls and cliffs, growing stronger by
// level, and taking a name.

#include "EnemyTestScene.h"

#include "engine/core/Resources.h"

#include <ostream>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace game::enemy_testing {
namespace {

// Every test here builds its units through spawnEnemy and spawnFighter, steps the world in fixed
// frames or reads at once, and then judges the enemy by its fields, position and velocity.
// Settings go in through the setup callback, which runs while the object is still inactive;
// spawnEnemy then plays one frame, so values scaled, randomized or drawn at the start can be read
// as soon as it returns. Where a fighter is needed it is spawned first, so that it exists when the
// enemy starts.
class Moves : public EnemyScene {};

TEST_F(Moves, AnEngagingEnemyWalksInAndStopsWithinAttackRange) {
    spawnFighter({0.0f, 0.0f, 0.0f}, {}, 100.0f);
    // An interval of 100 s keeps the enemy from attacking during the test, so the IDLE checked
    // below is not interrupted by an ATTACK.
    EnemyAI& enemy = spawnEnemy("Enemy", {-6.0f, 0.0f, 0.0f}, [](EnemyAI& ai) { ai.attackInterval = 100.0f; });
    ASSERT_TRUE(advanceUntil([&] { return enemy.enemyState == UNITSTATE::WALK; }, 0.5));
    EXPECT_EQ(enemy.currentDirection, DIRECTION::Left);
    // From 6 units away to the attack range of 1.4 leaves 4.6 units, about 2.4 s at a walk speed
    // of 1.95, so 4 s gives it time to arrive and stand.
    advance(4.0);
    EXPECT_EQ(enemy.range, RANGE::ATTACKRANGE);
    EXPECT_EQ(enemy.enemyState, UNITSTATE::IDLE) << "waiting for its interval";
    EXPECT_LT(enemy.distance, enemy.attackRangeDistance);
}

struct KeepCase {
    std::string name;
    float startX;  // the enemy; the fighter stands at the origin
    // The enemy stays at negative x, so endLow bounds it on the side away from the fighter and
    // endHigh on the side towards it.
    float endLow;  // where along x it ends up
    float endHigh;
};
void PrintTo(const KeepCase& c, std::ostream* out) { *out << c.name; }

class KeepingDistance : public Moves, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(KeepingDistance, AHoveringEnemyStaysBetweenItsDistanceAndTheMarginInside) {
    const KeepCase& c = GetParam();
    spawnFighter({0.0f, 0.0f, 0.0f}, {}, 100.0f);
    EnemyAI& enemy = spawnEnemy("Enemy", {c.startX, 0.0f, 0.0f}, [](EnemyAI& ai) {
        ai.enemyTactic = ENEMYTACTIC::KEEPMEDIUMDISTANCE;  // mid 3, margin 1
    });
    advance(4.0);
    EXPECT_GE(enemy.transform().position().x, c.endLow);
    EXPECT_LE(enemy.transform().position().x, c.endHigh);
    // A deal by EnemyManager::SetEnemyTactics would make a lone enemy engage; the tactic must
    // still be the one from setup for the position to say anything about hovering.
    EXPECT_EQ(enemy.enemyTactic, ENEMYTACTIC::KEEPMEDIUMDISTANCE);
}

INSTANTIATE_TEST_SUITE_P(Moves, KeepingDistance,
                         ::testing::Values(KeepCase{"WalksInFromAfar", -8.0f, -3.1f, -2.8f},
                                           KeepCase{"BacksOffWhenTooClose", -1.6f, -2.1f, -1.9f},
                                           KeepCase{"StandsInBetween", -2.5f, -2.55f, -2.45f}),
                         CaseName());

TEST_F(Moves, AWallAheadStopsTheEnemy) {
    spawnFighter({0.0f, 0.0f, 0.0f});
    engine::SceneObject& wall = world.createObject("Wall");
    // spawnEnemy sets the enemy's CollisionLayer to this same layer, so the wall has to be on it.
    wall.setLayer(EnvironmentLayer);
    wall.transform().localPosition = {-3.0f, 1.0f, 0.0f};
    // The near face is at -3.1, so a capsule of radius 0.3 would touch it with its centre at -3.4.
    // The depth of 10 leaves no way round.
    wall.addComponent<engine::BoxCollider>()->size = {0.2f, 2.0f, 10.0f};
    EnemyAI& enemy = spawnEnemy("Enemy", {-5.0f, 0.0f, 0.0f}, [](EnemyAI& ai) { ai.lookaheadDistance = 0.4f; });
    advance(2.0);
    EXPECT_TRUE(enemy.wallspotted);
    // The state stays WALK in front of the wall, so only the velocity shows that the enemy stands.
    EXPECT_EQ(enemy.enemyState, UNITSTATE::WALK);
    EXPECT_LT(enemy.transform().position().x, -3.3f);
    EXPECT_NEAR(std::abs(enemy.rb->velocity().x), 0.0f, 0.05f) << "standing, not pushing into it";
}

TEST_F(Moves, ACliffAheadStopsTheEnemyAndIgnoringCliffsWalksOn) {
    // Both runs share one world, and the units of the first stay in it. The second is shifted to z
    // = 10, where its ledge covers 8 to 12 and cannot overlap the first one's -2 to 2.
    for (bool ignoreCliffs : {false, true}) {
        SCOPED_TRACE(ignoreCliffs);
        // The fighter on a ledge below beyond the edge of the floor, which ends at x = -20.
        engine::SceneObject& ledge = world.createObject("Ledge");
        ledge.setLayer(EnvironmentLayer);
        ledge.transform().localPosition = {-26.0f, -3.5f, ignoreCliffs ? 10.0f : 0.0f};
        ledge.addComponent<engine::BoxCollider>()->size = {6.0f, 1.0f, 4.0f};
        // The ledge's top is at -3.5 + 0.5 = -3, where the fighter stands. From the enemy it is 8
        // along x and 3 down, about 8.5 units, within the sight of 10.
        PlayerCombat& fighter = spawnFighter({-26.0f, -3.0f, ignoreCliffs ? 10.0f : 0.0f});
        EnemyAI& enemy = spawnEnemy("Enemy", {-18.0f, 0.0f, ignoreCliffs ? 10.0f : 0.0f},
                                    [&](EnemyAI& ai) {
                                        ai.ignoreCliffs = ignoreCliffs;
                                        ai.lookaheadDistance = 0.3f;
                                        // Set by hand because in the second run two fighters are
                                        // in the world, and the enemy must follow the one of its
                                        // own run.
                                        ai.target = &fighter.object();
                                    });
        advance(3.0);
        EXPECT_EQ(enemy.cliffSpotted, !ignoreCliffs);
        // Height tells a real fall from merely reaching the edge.
        if (ignoreCliffs) EXPECT_LT(enemy.transform().position().y, -0.5f) << "walked off the edge";
        else EXPECT_GT(enemy.transform().position().x, -20.0f) << "stopped at the edge";
    }
}

TEST_F(Moves, LaterLevelsMakeEnemiesHitHarderWalkFasterAndGetUpSooner) {
    // These selections are shared statics and must be set before the spawn, because the enemy is
    // scaled as it starts. The fixture resets them for the next test.
    selections::Beltselection::beltNum = 2;
    selections::levelselection::levelNumber = 3;  // level index 2 × 5 + 3 - 5 = 8: 40 %
    EnemyAI& enemy = spawnEnemy("Enemy", {0.0f, 0.0f, 0.0f}, [](EnemyAI& ai) {
        ai.AttackList = {strike("Punch", 10.0f), strike("Punch", 5.0f)};
        ai.walkSpeed = 2.0f;
        ai.KnockdownTimeout = 1.0f;
    });
    EXPECT_FLOAT_EQ(enemy.AttackList[0].damage, 14.0f);
    EXPECT_FLOAT_EQ(enemy.AttackList[1].damage, 7.0f);
    EXPECT_FLOAT_EQ(enemy.walkSpeed, 2.8f);
    // The timeout shrinks where the other values grow: 1 × (1 - 0.4) = 0.6, against 20 × 1.4 = 28
    // for the hit points.
    EXPECT_FLOAT_EQ(enemy.KnockdownTimeout, 0.6f);
    EXPECT_FLOAT_EQ(enemy.getComponent<HealthSystem>()->MaxHp, 28.0f);
}

TEST_F(Moves, RandomValuesStayWithinTheirRanges) {
    for (int i = 0; i < 20; ++i) {
        EnemyAI& enemy = spawnEnemy("Enemy" + std::to_string(i), {0.0f, 0.0f, 3.0f * static_cast<float>(i)},
                                    [](EnemyAI& ai) {
                                        // spawnEnemy switches random values off before it calls
                                        // setup, so they have to be switched on again here.
                                        ai.randomizeValues = true;
                                        ai.enableAI = false;
                                        // With a base of 1 the limits below are the random factors
                                        // themselves, 0.7 to 1.5. Walk speed has a narrower
                                        // spread, 0.8 to 1.2.
                                        ai.KnockdownTimeout = 1.0f;
                                    });
        EXPECT_GE(enemy.walkSpeed, 1.95f * 0.8f - 1e-4f);
        EXPECT_LE(enemy.walkSpeed, 1.95f * 1.2f + 1e-4f);
        EXPECT_GE(enemy.attackInterval, 1.2f * 0.7f - 1e-4f);
        EXPECT_LE(enemy.attackInterval, 1.2f * 1.5f + 1e-4f);
        EXPECT_GE(enemy.KnockdownTimeout, 0.7f - 1e-4f);
        EXPECT_LE(enemy.KnockdownTimeout, 1.5f + 1e-4f);
        EXPECT_GE(enemy.KnockbackForce, 4.0f * 0.7f - 1e-4f);
        EXPECT_LE(enemy.KnockbackForce, 4.0f * 1.5f + 1e-4f);
    }
}

struct NameCase {
    std::string name;
    const char* resourceText;  // nullptr: no resource at all
    std::vector<std::string> possible;
    bool logsMissing;
};
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

class Names : public Moves, public ::testing::WithParamInterface<NameCase> {};

TEST_P(Names, AreDrawnFromTheTextResourceLineByLine) {
    const NameCase& c = GetParam();
    if (c.resourceText) {
        nlohmann::json asset = {{"type", "TextAsset"}, {"text", c.resourceText}};
        // Written before the first spawn, since the name is drawn while the enemy starts.
        content.write("assets/TestNames.json", asset.dump());
    }
    for (int i = 0; i < 10; ++i) {
        EnemyAI& enemy = spawnEnemy("Enemy" + std::to_string(i), {0.0f, 0.0f, 3.0f * static_cast<float>(i)},
                                    [](EnemyAI& ai) {
                                        ai.pickARandomName = true;
                                        ai.enemyNamesList = "TestNames";
                                        // No case lists this name as possible, so an enemy that
                                        // merely kept it fails the test.
                                        ai.enemyName = "Thug";
                                    });
        EXPECT_NE(std::find(c.possible.begin(), c.possible.end(), enemy.enemyName), c.possible.end())
            << enemy.enemyName;
    }
    EXPECT_EQ(loggedContaining("no list of names was found, please create 'EnemyNames.txt'"), c.logsMissing);
}

// The first text mixes both kinds of line end. Names are compared exactly, so a carriage return
// left on "Knuckles" would fail whenever that name is drawn.
INSTANTIATE_TEST_SUITE_P(
    Start, Names,
    ::testing::Values(NameCase{"OnePerLine", "Vinnie\nKnuckles\r\nSal\n", {"Vinnie", "Knuckles", "Sal"}, false},
                      NameCase{"OnlyEmptyLines", "\n\r\n\n", {""}, false},
                      NameCase{"NoResource", nullptr, {""}, true}),
    CaseName());

}  // namespace
}  // namespace game::enemy_testing

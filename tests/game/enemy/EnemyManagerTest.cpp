// The enemy registry: who engages and who hovers, dealt again when one dies or a hovering one is hit.

#include "EnemyTestScene.h"

namespace game::enemy_testing {
namespace {

class Registry : public EnemyScene {
protected:
    // `count` enemies in a row far from everything, registered in that order.
    std::vector<EnemyAI*> spawnRow(int count) {
        std::vector<EnemyAI*> row;
        for (int i = 0; i < count; ++i)
            row.push_back(&spawnEnemy("Enemy" + std::to_string(i), {-30.0f + 3.0f * static_cast<float>(i), 0.0f, 8.0f}));
        return row;
    }
    // A level layout's wave system saying how many may attack, without its freeze (it is never enabled).
    void waveSystemWith(int maxAttackers) {
        engine::SceneObject& layout = world.createObject("Level");
        layout.setActive(false);
        auto& waves = *layout.addComponent<EnemyWaveSystem>();
        waves.MaxAttackers = maxAttackers;
        waves.setEnabled(false);
        layout.setActive(true);
    }
    static std::vector<ENEMYTACTIC> tactics(const std::vector<EnemyAI*>& row) {
        std::vector<ENEMYTACTIC> result;
        for (const EnemyAI* ai : row) result.push_back(ai->enemyTactic);
        return result;
    }
};

constexpr ENEMYTACTIC E = ENEMYTACTIC::ENGAGE;
constexpr ENEMYTACTIC M = ENEMYTACTIC::KEEPMEDIUMDISTANCE;

struct DealCase {
    std::string name;
    int maxAttackers;  // of the level's wave system; -1 for a level without one
    int enemies;
    std::vector<ENEMYTACTIC> dealt;
};
void PrintTo(const DealCase& c, std::ostream* out) { *out << c.name; }

class Dealing : public Registry, public ::testing::WithParamInterface<DealCase> {};

TEST_P(Dealing, TheFirstAttackersEngageAndTheOthersHover) {
    const DealCase& c = GetParam();
    if (c.maxAttackers >= 0) waveSystemWith(c.maxAttackers);
    const auto row = spawnRow(c.enemies);
    EnemyManager::SetEnemyTactics();
    EXPECT_EQ(EnemyManager::MaxEnemyAttacking(), c.maxAttackers >= 0 ? c.maxAttackers : 3);
    EXPECT_EQ(tactics(row), c.dealt);
}

INSTANTIATE_TEST_SUITE_P(Registry, Dealing,
                         ::testing::Values(DealCase{"ThreeWithoutAWaveSystem", -1, 4, {E, E, E, M}},
                                           DealCase{"FewerThanTheLimit", -1, 2, {E, E}},
                                           DealCase{"TheWaveSystemsTwo", 2, 4, {E, E, M, M}},
                                           DealCase{"TheWaveSystemsFive", 5, 4, {E, E, E, E}},
                                           DealCase{"NoneMayAttack", 0, 2, {M, M}}),
                         CaseName());

TEST_F(Registry, WhenAnAttackerDiesTheFirstHoveringEnemyEngages) {
    const auto row = spawnRow(5);
    EnemyManager::SetEnemyTactics();
    row[1]->getComponent<HealthSystem>()->SubstractHealth(100.0f);
    EXPECT_EQ(EnemyManager::enemyList.size(), 4u);
    EXPECT_EQ(row[0]->enemyTactic, E);
    EXPECT_EQ(row[2]->enemyTactic, E);
    EXPECT_EQ(row[3]->enemyTactic, E) << "took the dead enemy's slot";
    EXPECT_EQ(row[4]->enemyTactic, M);
}

TEST_F(Registry, AHitHoveringEnemyTakesTheSlotOfTheFirstOtherAttacker) {
    const auto row = spawnRow(5);
    EnemyManager::SetEnemyTactics();
    row[3]->Hit(blowFrom({-25.0f, 0.0f, 8.0f}));
    EXPECT_EQ(tactics(row), (std::vector<ENEMYTACTIC>{M, E, E, E, M}));
    // The next one hit takes a slot too, from the first that still engages: never more than three engage.
    row[4]->Hit(blowFrom({-25.0f, 0.0f, 8.0f}));
    EXPECT_EQ(tactics(row), (std::vector<ENEMYTACTIC>{M, M, E, E, E}));
}

TEST_F(Registry, OnlyActiveEnemiesAreDealtAndForced) {
    const auto row = spawnRow(4);
    row[0]->object().setActive(false);
    EnemyManager::SetEnemyTactics();
    EXPECT_EQ(EnemyManager::activeEnemies.size(), 3u);
    EXPECT_EQ(tactics(row), (std::vector<ENEMYTACTIC>{E, E, E, E})) << "the inactive one kept its own";
    EnemyManager::ForceEnemyTactic(ENEMYTACTIC::STANDSTILL);
    EXPECT_EQ(row[0]->enemyTactic, E);
    EXPECT_EQ(row[3]->enemyTactic, ENEMYTACTIC::STANDSTILL);
}

TEST_F(Registry, EnemiesGoneWithTheirSceneAreDroppedWhenAnotherRegisters) {
    EnemyAI& old = spawnEnemy("Old", {-30.0f, 0.0f, 8.0f});
    world.destroy(old.object());
    world.frame(engine::Time::FixedStep);
    ASSERT_EQ(EnemyManager::enemyList.size(), 1u) << "the registry still holds the gone enemy's entry";
    EnemyAI& fresh = spawnEnemy("Fresh", {-27.0f, 0.0f, 8.0f});
    EXPECT_EQ(EnemyManager::enemyList.size(), 1u);
    EXPECT_FLOAT_EQ(fresh.ZSpread, 0.0f) << "registered first";
}

TEST_F(Registry, ApproachPointsSpreadSymmetricallyInDepthWithinTheAttackRange) {
    const auto row = spawnRow(4);
    advance(0.15);  // SetZSpread runs 0.1 s after each start
    // 2 × (index - 1.5) × 2 × 0.3, kept within ±(1.4 - 0.1).
    const float expected[] = {-1.3f, -0.6f, 0.6f, 1.3f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(row[static_cast<std::size_t>(i)]->ZSpread, expected[i], 1e-5f) << i;
}

}  // namespace
}  // namespace game::enemy_testing

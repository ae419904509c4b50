// The waves of the shipped layouts in "01_Game": every adventure and monster layout is a fight of two to four
// waves, each wave held behind its own boundary further along the street, its enemies standing in its own area,
// only the first wave out at the start; monster layouts put a monster in every wave; the adventure grows from
// level to level and from belt to belt.

#include "LevelTestWorld.h"

#include "engine/physics/BoxCollider.h"
#include "game/enemy/EnemyAI.h"
#include "game/enemy/TrainingDummy.h"
#include "game/level/EnemyWaveSystem.h"
#include "game/level/GirlDancing.h"
#include "game/props/DestructionandFallingController.h"
#include "game/props/carscript.h"
#include "game/unit/HealthSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace game::testing {
namespace {

// The monsters' names in the layouts, as tools/make_level_content.py gives them.
bool isMonster(const engine::SceneObject& unit) {
    return unit.name().starts_with("Brute") || unit.name().starts_with("Ogre");
}

struct LayoutWaves {
    std::string name;
    int mode;
    Selection selection;
    std::string layout;
};

void PrintTo(const LayoutWaves& c, std::ostream* out) { *out << c.name; }

std::vector<LayoutWaves> allLayouts() {
    std::vector<LayoutWaves> cases;
    for (int belt = 1; belt <= 4; ++belt)
        for (int level = 1; level <= 5; ++level)
            cases.push_back({"Belt" + std::to_string(belt) + "Level" + std::to_string(level), 0, {0, belt, level, 0, 0},
                             "/Modes/Adventure/Belt" + std::to_string(belt) + "/Level" + std::to_string(level)});
    for (int level = 1; level <= 5; ++level)
        cases.push_back({"Monster" + std::to_string(level), 3, {0, 0, 0, 0, level},
                         "/Modes/Monster/Levels/Level" + std::to_string(level)});
    return cases;
}

bool holdsDummy(engine::SceneObject& object) {
    if (object.getComponent<TrainingDummy>()) return true;
    for (engine::SceneObject* child : object.children())
        if (holdsDummy(*child)) return true;
    return false;
}

class ShippedWaves : public ::testing::TestWithParam<LayoutWaves> {
protected:
    EnemyWaveSystem& start(const LayoutWaves& c) {
        env.start("01_Game", c.mode, c.selection);
        EXPECT_EQ(env.loadError, "");
        env.run(0.05);
        return *env.at(c.layout).getComponent<EnemyWaveSystem>();
    }
    LevelTestWorld env;
};

TEST_P(ShippedWaves, AreFoughtInOrderAlongTheStreet) {
    const LayoutWaves& c = GetParam();
    EnemyWaveSystem& waves = start(c);
    ASSERT_EQ(EnemyWaveSystem::instance.get(), &waves);
    ASSERT_GE(waves.EnemyWaves.size(), 2u);
    ASSERT_LE(waves.EnemyWaves.size(), 4u);
    EXPECT_TRUE(env.log.problems.empty()) << env.log.dump();
    // The fighter fights towards world -x: each area lies between the boundary before it and its own.
    float areaStart = waves.PlayerPosition->transform().position().x;
    int units = 0;
    for (std::size_t k = 0; k < waves.EnemyWaves.size(); ++k) {
        SCOPED_TRACE("wave " + std::to_string(k + 1));
        const EnemyWave& wave = waves.EnemyWaves[k];
        ASSERT_TRUE(wave.AreaCollider);
        const float boundary = wave.AreaCollider->transform().position().x;
        EXPECT_LT(boundary, areaStart);
        EXPECT_FALSE(wave.AreaCollider->isTrigger);
        EXPECT_EQ(wave.AreaCollider->object().activeSelf(), k == 0);
        ASSERT_FALSE(wave.EnemyList.empty());
        bool monster = false;
        for (const auto& unit : wave.EnemyList) {
            ASSERT_TRUE(unit);
            SCOPED_TRACE(unit->path());
            EXPECT_TRUE(unit->getComponent<EnemyAI>());
            EXPECT_TRUE(unit->getComponent<HealthSystem>());
            monster = monster || isMonster(*unit);
            const float x = unit->transform().position().x;
            EXPECT_GT(x, boundary);
            EXPECT_LT(x, areaStart);
            EXPECT_EQ(unit->activeSelf(), k == 0) << "only the first wave is out at the start";
        }
        if (c.mode == 3) {
            EXPECT_TRUE(monster) << "a monster in every wave of a monster layout";
        }
        units += static_cast<int>(wave.EnemyList.size());
        areaStart = boundary;
    }
    EXPECT_EQ(waves.totalEnemies, units);
    if (c.name != "Belt1Level1") {
        EXPECT_FALSE(holdsDummy(env.at(c.layout))) << "the waves replace the dummies";
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ShippedWaves, ::testing::ValuesIn(allLayouts()), CaseName{});

TEST(ShippedWavesGrowth, TheAdventureGrowsByLevelAndByBelt) {
    int units[5][6] = {};
    for (int belt = 1; belt <= 4; ++belt)
        for (int level = 1; level <= 5; ++level) {
            LevelTestWorld env;
            env.start("01_Game", 0, {0, belt, level, 0, 0});
            ASSERT_EQ(env.loadError, "");
            env.run(0.05);
            units[belt][level] = EnemyWaveSystem::instance->totalEnemies;
        }
    for (int belt = 1; belt <= 4; ++belt) {
        for (int level = 2; level <= 5; ++level)
            EXPECT_GE(units[belt][level], units[belt][level - 1]) << "belt " << belt << " level " << level;
        if (belt > 1) {
            EXPECT_GE(units[belt][1], units[belt - 1][5]) << "belt " << belt;
        }
    }
    EXPECT_GT(units[4][5], units[1][1]);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Every destruction layout fights its props: the ones that announce their removal (the shattering props and the
// wrecked cars) are the units of its one wave, out from the start and counted on the bar; the crates are not.
class ShippedDestruction : public ::testing::TestWithParam<int> {};

TEST_P(ShippedDestruction, CountsEverySmashablePropAndNoCrate) {
    LevelTestWorld env;
    env.start("01_Game", 2, {0, 0, 0, GetParam(), 0});
    ASSERT_EQ(env.loadError, "");
    env.run(0.05);
    const std::string layout = "/Modes/Destruction/Levels/Level" + std::to_string(GetParam());
    auto& waves = *env.at(layout).getComponent<EnemyWaveSystem>();
    ASSERT_EQ(waves.EnemyWaves.size(), 1u);
    const auto& units = waves.EnemyWaves[0].EnemyList;
    int smashable = 0;
    for (engine::SceneObject* prop : env.at(layout + "/Props").children()) {
        const bool isUnit = prop->getComponent<DestructionandFallingController>() || prop->getComponent<carscript>();
        const bool listed = std::ranges::any_of(units, [&](const auto& unit) { return unit.get() == prop; });
        EXPECT_EQ(listed, isUnit) << prop->name();
        EXPECT_TRUE(prop->activeSelf()) << prop->name();
        smashable += isUnit ? 1 : 0;
    }
    EXPECT_GT(smashable, 0);
    EXPECT_EQ(waves.totalEnemies, smashable);
    EXPECT_EQ(env.manager().Progressbar->maxValue(), static_cast<float>(smashable));
}

INSTANTIATE_TEST_SUITE_P(Layouts, ShippedDestruction, ::testing::Range(1, 6));

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// The events of the adventure layouts: every belt puts coins on the street, and has exactly one bonus level
// (its countdown's end wins) and one time-limit level (its countdown's end loses), each with a countdown that
// can run. Belt 1 level 1 stays the plain first fight.
int coinsIn(engine::SceneObject& object, int coinLayer) {
    int count = object.activeSelf() && object.layer() == coinLayer ? 1 : 0;
    for (engine::SceneObject* child : object.children()) count += coinsIn(*child, coinLayer);
    return count;
}

TEST(ShippedLevelEvents, EveryBeltHasCoinsOneBonusAndOneTimeLimitLevel) {
    for (int belt = 1; belt <= 4; ++belt) {
        SCOPED_TRACE("belt " + std::to_string(belt));
        int coins = 0, bonus = 0, timeLimit = 0;
        for (int level = 1; level <= 5; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            LevelTestWorld env;
            env.start("01_Game", 0, {0, belt, level, 0, 0});
            ASSERT_EQ(env.loadError, "");
            env.run(0.05);
            const int coinLayer = env.world.layers().nameToLayer("Coin");
            ASSERT_GE(coinLayer, 0);
            const std::string layout = "/Modes/Adventure/Belt" + std::to_string(belt) + "/Level" + std::to_string(level);
            const int levelCoins = coinsIn(env.at(layout), coinLayer);
            coins += levelCoins;
            const EnemyWaveSystem& waves = *env.at(layout).getComponent<EnemyWaveSystem>();
            EXPECT_FALSE(waves.isbonuslevel && waves.istimelimitlevel);
            if (waves.isbonuslevel || waves.istimelimitlevel) {
                EXPECT_GT(waves.Leveltime, 0.0f) << "a countdown that can run";
            }
            if (waves.isbonuslevel) {
                EXPECT_GT(levelCoins, 0) << "a bonus level has coins to count";
            }
            bonus += waves.isbonuslevel ? 1 : 0;
            timeLimit += waves.istimelimitlevel ? 1 : 0;
            if (belt == 1 && level == 1) {
                EXPECT_EQ(levelCoins, 0);
                EXPECT_FALSE(waves.isbonuslevel || waves.istimelimitlevel);
            }
        }
        EXPECT_GT(coins, 0);
        EXPECT_EQ(bonus, 1);
        EXPECT_EQ(timeLimit, 1);
    }
}

// Every object under `root`, itself included, that carries a T.
template <typename T>
void collect(engine::SceneObject& root, std::vector<T*>& found) {
    if (T* component = root.getComponent<T>()) found.push_back(component);
    for (engine::SceneObject* child : root.children()) collect(*child, found);
}

bool listedInAWave(const EnemyWaveSystem& waves, const engine::SceneObject& unit) {
    return std::any_of(waves.EnemyWaves.begin(), waves.EnemyWaves.end(), [&](const EnemyWave& wave) {
        return std::any_of(wave.EnemyList.begin(), wave.EnemyList.end(),
                           [&](const auto& entry) { return entry.get() == &unit; });
    });
}

// The girl of a girl mission stands where the fighter can walk up to her: on her layer, on the fighter's side of
// the last boundary (which stays shut once the last wave is beaten), ready to dance. The cars stand off the
// fighter's lane and in no wave, so the level is won without them.
TEST(ShippedLevelEvents, GirlsCanBeReachedAndCarsStandOutOfTheWay) {
    int girlMissions = 0, carLevels = 0;
    for (int belt = 1; belt <= 4; ++belt) {
        for (int level = 1; level <= 5; ++level) {
            SCOPED_TRACE("belt " + std::to_string(belt) + " level " + std::to_string(level));
            LevelTestWorld env;
            env.start("01_Game", 0, {0, belt, level, 0, 0});
            ASSERT_EQ(env.loadError, "");
            env.run(0.05);
            const std::string path = "/Modes/Adventure/Belt" + std::to_string(belt) + "/Level" + std::to_string(level);
            engine::SceneObject& layout = env.at(path);
            const EnemyWaveSystem& waves = *layout.getComponent<EnemyWaveSystem>();
            std::vector<GirlDancing*> girls;
            collect(layout, girls);
            ASSERT_EQ(girls.size(), waves.Girlmission ? 1u : 0u);
            if (waves.Girlmission) {
                ++girlMissions;
                const engine::SceneObject& girl = girls.front()->object();
                EXPECT_EQ(girl.layer(), env.world.layers().nameToLayer("Girl"));
                EXPECT_NE(girls.front()->GirlAnimator.get(), nullptr);
                ASSERT_NE(girls.front()->GirlParticle.get(), nullptr);
                EXPECT_TRUE(girls.front()->GirlParticle->activeSelf());
                ASSERT_FALSE(waves.EnemyWaves.empty());
                const engine::BoxCollider* lastBoundary = waves.EnemyWaves.back().AreaCollider.get();
                ASSERT_NE(lastBoundary, nullptr);
                EXPECT_GT(girl.transform().position().x, lastBoundary->bounds().max().x + 0.5f);
            }
            std::vector<carscript*> cars;
            collect(layout, cars);
            carLevels += cars.empty() ? 0 : 1;
            for (const carscript* car : cars) {
                SCOPED_TRACE(car->object().name());
                EXPECT_FALSE(listedInAWave(waves, car->object()));
                ASSERT_NE(car->box.get(), nullptr);
                const engine::Bounds bounds = car->box->bounds();
                // The lane the fights run along is clear: the car reaches no nearer its middle than the enemies
                // are ever placed (2.6 units), and the road is wide enough to pass it.
                EXPECT_GT(std::min(std::abs(bounds.min().z), std::abs(bounds.max().z)), 2.6f);
                EXPECT_GT(bounds.min().z * bounds.max().z, 0.0f) << "across the middle of the road";
            }
        }
    }
    EXPECT_GT(girlMissions, 0);
    EXPECT_GT(carLevels, 0);
}

}  // namespace
}  // namespace game::testing

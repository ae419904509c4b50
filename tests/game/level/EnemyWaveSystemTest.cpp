// The wave system's part in a level's start: when its layout is activated it becomes the instance, drops the
// empty entries of its waves, hides every unit until its wave begins, and freezes the game.

#include "LevelTestWorld.h"

#include "engine/core/TreeReader.h"
#include "game/level/EnemyWaveSystem.h"

namespace game::testing {
namespace {

// Reads a layout tree into the running world, as a scene load does, inactive until the test activates it.
engine::SceneObject& readLayout(LevelTestWorld& env, const std::string& waveSystemExtra) {
    engine::TreeReader reader(env.world, "layout.json");
    reader.readRoot(nlohmann::json::parse(R"({"name": "Layout", "active": false,
        "components": [{"type": "EnemyWaveSystem", "PlayerPosition": "/Layout/Start", )" + waveSystemExtra + R"(
                        "EnemyWaves": [{"WaveName": "First", "EnemyList": ["/Layout/A", null, null, "/Layout/B"]},
                                       {"EnemyList": [null, "/Layout/C"]}]}],
        "children": [{"name": "Start"}, {"name": "A"}, {"name": "B"}, {"name": "C"}]})"));
    reader.resolveReferences();
    auto tree = reader.take();
    engine::SceneObject& root = *tree.front();
    env.world.adopt(std::move(tree), nullptr);
    return root;
}

struct WakeCase {
    const char* name;
    std::string extra;          // more fields of the wave system
    std::size_t firstWaveSize;  // entries left in the first wave
    bool unitsShown;
    float timeScale;
};

void PrintTo(const WakeCase& c, std::ostream* out) { *out << c.name; }

class WakeUp : public ::testing::TestWithParam<WakeCase> {};

TEST_P(WakeUp, BecomesTheInstanceAndPreparesItsWaves) {
    const WakeCase& c = GetParam();
    LevelTestWorld env;
    engine::SceneObject& layout = readLayout(env, c.extra);
    ASSERT_EQ(env.world.time().timeScale(), 1.0f);
    layout.setActive(true);
    auto* waves = layout.getComponent<EnemyWaveSystem>();
    EXPECT_EQ(EnemyWaveSystem::instance.get(), waves);
    EXPECT_EQ(waves->PlayerPosition.get(), layout.find("Start"));
    EXPECT_EQ(waves->EnemyWaves[0].EnemyList.size(), c.firstWaveSize);
    for (const char* unit : {"A", "B", "C"}) EXPECT_EQ(layout.find(unit)->activeSelf(), c.unitsShown) << unit;
    EXPECT_EQ(env.world.time().timeScale(), c.timeScale);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, WakeUp,
    ::testing::Values(WakeCase{"Enabled", "", 2, false, 0.0f},
                      // Disabled: the waves stay as the scene wrote them and nothing freezes.
                      WakeCase{"Disabled", R"("enabled": false,)", 4, true, 1.0f}),
    CaseName{});

TEST(WakeUp, TheWaveDataReadsFromContent) {
    LevelTestWorld env;
    engine::SceneObject& layout = readLayout(env, R"("MaxAttackers": 4, "effectDuration": 2.5,
        "activateSlowMotionOnLastHit": true, "Girlmission": true, "isbonuslevel": true, "istimelimitlevel": true,
        "levelObjectivetext": "Win", "Leveltime": 61, "Levelprice": 120,)");
    const auto& waves = *layout.getComponent<EnemyWaveSystem>();
    EXPECT_EQ(waves.MaxAttackers, 4);
    EXPECT_EQ(waves.effectDuration, 2.5f);
    EXPECT_TRUE(waves.activateSlowMotionOnLastHit && waves.Girlmission && waves.isbonuslevel &&
                waves.istimelimitlevel);
    EXPECT_EQ(waves.levelObjectivetext, "Win");
    EXPECT_EQ(waves.Leveltime, 61.0f);
    EXPECT_EQ(waves.Levelprice, 120);
    EXPECT_EQ(waves.EnemyWaves[0].WaveName, "First");
    EXPECT_EQ(waves.EnemyWaves[1].WaveName, "Wave");
    EXPECT_FALSE(waves.EnemyWaves[0].AreaCollider);
}

}  // namespace
}  // namespace game::testing

// The level scene "01_Game" as shipped: every control is bound to an operation that exists, every mode starts
// the layout the selections name with the fighter at its start point, and a player can go through the
// objective panel, pause, resume, next level and home with the pointer.

#include "LevelTestWorld.h"

#include "engine/ui/Button.h"
#include "game/level/Beltlevelmanager.h"
#include "game/level/EnemyWaveSystem.h"
#include "game/level/destructionmodeingame.h"
#include "game/level/monstermodeingame.h"
#include "game/unit/HealthSystem.h"

#include <functional>

namespace game::testing {
namespace {

class LevelScene : public ::testing::Test {
protected:
    void start(int mode, const Selection& selection) {
        env.start("01_Game", mode, selection);
        ASSERT_EQ(env.loadError, "");
    }
    // Presses and releases the element with the mouse, as a player would; fails when it cannot be pressed.
    void click(const std::string& path) {
        const engine::PressCheck check = ui.checkPressable(env.at(path));
        ASSERT_TRUE(check.pressable) << check.reason;
        env.world.input().pointer({0, engine::PointerPhase::Down, check.point});
        env.world.frame(LevelTestWorld::Frame);
        env.world.input().pointer({0, engine::PointerPhase::Up, check.point});
        env.world.frame(LevelTestWorld::Frame);
    }
    void forEachObject(const std::function<void(engine::SceneObject&)>& visit) {
        std::function<void(engine::SceneObject&)> walk = [&](engine::SceneObject& object) {
            visit(object);
            for (engine::SceneObject* child : object.children()) walk(*child);
        };
        for (engine::SceneObject* root : env.world.roots()) walk(*root);
    }

    LevelTestWorld env;
    engine::UiSystem ui{env.world};
};

struct LayoutCase {
    const char* name;
    int mode;
    Selection selection;
    std::string layout;
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class SceneLayouts : public LevelScene, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(SceneLayouts, StartTheChosenLayoutWithTheFighterAtItsStart) {
    const LayoutCase& c = GetParam();
    start(c.mode, c.selection);
    EXPECT_TRUE(env.log.problems.empty()) << env.log.dump();

    std::vector<std::string> activeLayouts;
    forEachObject([&](engine::SceneObject& object) {
        if (object.getComponent<EnemyWaveSystem>() && object.activeInHierarchy())
            activeLayouts.push_back(object.path());
    });
    EXPECT_EQ(activeLayouts, std::vector<std::string>{c.layout});
    const auto& waves = *env.at(c.layout).getComponent<EnemyWaveSystem>();
    EXPECT_EQ(EnemyWaveSystem::instance.get(), &waves);

    const GameMangaer& manager = env.manager();
    ASSERT_TRUE(manager.instantiatedPlayer);
    EXPECT_EQ(manager.instantiatedPlayer->name(), "Fighter" + std::to_string(c.selection.fighter));
    EXPECT_NEAR(glm::distance(manager.instantiatedPlayer->transform().position(),
                              waves.PlayerPosition->transform().position()), 0.0f, 1e-4f);
    const auto* prototypeHealth = env.world.resources()
                                      .prototype("Fighter" + std::to_string(c.selection.fighter))
                                      .getComponent<HealthSystem>();
    ASSERT_NE(prototypeHealth, nullptr);
    EXPECT_EQ(manager.maxhealth, prototypeHealth->MaxHp);
    EXPECT_TRUE(env.shown("/Canvas/ObjectivePanel"));
    EXPECT_EQ(env.at("/Canvas/ObjectivePanel/Frame/ObjectiveText").getComponent<engine::Text>()->text,
              waves.levelObjectivetext);
    EXPECT_EQ(env.world.time().timeScale(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SceneLayouts,
    ::testing::Values(LayoutCase{"FirstBeltFirstLevel", 0, {0, 1, 1, 0, 0}, "/Modes/Adventure/Belt1/Level1"},
                      LayoutCase{"LastBeltLastLevel", 0, {3, 4, 5, 0, 0}, "/Modes/Adventure/Belt4/Level5"},
                      LayoutCase{"ThirdDestructionLevel", 2, {1, 0, 0, 3, 0}, "/Modes/Destruction/Levels/Level3"},
                      LayoutCase{"SecondMonsterLevel", 3, {2, 0, 0, 0, 2}, "/Modes/Monster/Levels/Level2"}),
    CaseName{});

TEST_F(LevelScene, EveryBeltHasFiveLayoutsAndEveryOtherModeAtLeastTwo) {
    start(1, {});
    const GameMangaer& manager = env.manager();
    ASSERT_EQ(manager.belts.size(), 4u);
    std::vector<const std::vector<engine::Handle<engine::SceneObject>>*> lists;
    for (const auto& belt : manager.belts) {
        ASSERT_TRUE(belt);
        lists.push_back(&belt->getComponent<Beltlevelmanager>()->Levels);
        EXPECT_EQ(lists.back()->size(), 5u) << belt->path();
    }
    ASSERT_EQ(manager.Modes.size(), 4u);
    const auto* destruction = manager.Modes[2]->getComponent<destructionmodeingame>();
    const auto* monster = manager.Modes[3]->getComponent<monstermodeingame>();
    ASSERT_NE(destruction, nullptr);
    ASSERT_NE(monster, nullptr);
    for (const auto* modeLevels : {&destruction->Levels, &monster->Levels}) {
        EXPECT_GE(modeLevels->size(), 2u);
        lists.push_back(modeLevels);
    }
    EXPECT_GE(destruction->randomenviroment.size(), 1u);
    EXPECT_GE(monster->randomenviroment.size(), 1u);
    for (const auto* levels : lists) {
        for (const auto& level : *levels) {
            ASSERT_TRUE(level);
            SCOPED_TRACE(level->path());
            const auto* waves = level->getComponent<EnemyWaveSystem>();
            ASSERT_NE(waves, nullptr);
            ASSERT_TRUE(waves->PlayerPosition);
            EXPECT_EQ(waves->PlayerPosition->parent(), level.get());
            EXPECT_FALSE(waves->levelObjectivetext.empty());
            EXPECT_GT(waves->Levelprice, 0);
            EXPECT_FALSE(level->activeSelf());
        }
    }
}

TEST_F(LevelScene, EveryControlIsBoundToAnOperationThatExists) {
    start(1, {});
    std::size_t bindings = 0;
    forEachObject([&](engine::SceneObject& object) {
        for (const auto* button : object.getComponents<engine::Button>())
            for (const auto& binding : button->onClick) {
                ++bindings;
                EXPECT_EQ(binding.problem(), "") << object.path();
            }
    });
    EXPECT_GE(bindings, 12u);  // HUD, objective, pause, fail and complete panels
}

TEST_F(LevelScene, APlayerStartsPausesResumesAndGoesHome) {
    start(0, {0, 2, 3, 0, 0});
    env.run(1.0);
    click("/Canvas/ObjectivePanel/Frame/StartButton");
    EXPECT_FALSE(env.shown("/Canvas/ObjectivePanel"));
    EXPECT_EQ(env.world.time().timeScale(), 1.0f);

    click("/Canvas/HUD/PauseButton");
    EXPECT_TRUE(env.shown("/Canvas/PausePanel"));
    EXPECT_EQ(env.world.time().timeScale(), 0.0f);
    click("/Canvas/PausePanel/Frame/ResumeButton");
    EXPECT_FALSE(env.shown("/Canvas/PausePanel"));
    EXPECT_EQ(env.world.time().timeScale(), 1.0f);

    click("/Canvas/HUD/PauseButton");
    click("/Canvas/PausePanel/Frame/HomeButton");
    env.world.frame(LevelTestWorld::Frame);  // the load asked for in the click's frame
    EXPECT_EQ(env.world.scenes().activeScene(), "MainMenu") << env.log.dump();
    EXPECT_EQ(env.world.time().timeScale(), 1.0f);
}

TEST_F(LevelScene, TheNextControlReloadsTheSceneWithTheNextLevel) {
    start(0, {1, 3, 2, 0, 0});
    const GameMangaer* first = &env.manager();
    const auto& next = *env.at("/Canvas/CompletePanel/Frame/NextButton").getComponent<engine::Button>();
    engine::invokeAll(next.onClick, {}, "the test");
    env.world.frame(LevelTestWorld::Frame);
    EXPECT_EQ(env.world.scenes().activeScene(), "01_Game");
    EXPECT_NE(&env.manager(), first);
    EXPECT_EQ(selections::levelselection::levelNumber, 3);
    EXPECT_TRUE(env.shown("/Modes/Adventure/Belt3/Level3"));
    EXPECT_FALSE(env.at("/Modes/Adventure/Belt3/Level2").activeInHierarchy());
    EXPECT_EQ(env.world.time().timeScale(), 0.0f);  // the new level starts frozen under its objective
}

}  // namespace
}  // namespace game::testing

// An enemy's death: the state, the registry, the announcement to the level, the drops and the flicker.

#include "EnemyTestScene.h"

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Slider.h"

namespace game::enemy_testing {
namespace {

// Kills enemies through their health and follows what comes after: the state and registry change
// at once, the level's progress and event follow in a set order, items may drop, and the body
// blinks before it is removed. The kill takes effect inside the call, so several tests check
// results without running a frame. The enemy object outlives its death by about four seconds, so
// references to it hold for that long and a handle is needed beyond it.
class EnemyDeath : public EnemyScene {
protected:
    void kill(EnemyAI& enemy) { enemy.getComponent<HealthSystem>()->SubstractHealth(1000.0f); }
};

TEST_F(EnemyDeath, ADeadEnemyLeavesTheFightAndTheHitBoxes) {
    EnemyAI& enemy = spawnEnemy("Enemy", {0.0f, 0.0f, 0.0f});
    kill(enemy);
    EXPECT_TRUE(enemy.isDead);
    // This flag is static, shared by all enemies, unlike isDead above, which belongs to this one.
    EXPECT_TRUE(EnemyAI::isdead);
    EXPECT_FALSE(enemy.enableAI);
    EXPECT_EQ(enemy.enemyState, UNITSTATE::DEATH);
    EXPECT_TRUE(EnemyManager::enemyList.empty());
    EXPECT_EQ(enemy.object().layer(), 0) << "on \"Default\"";
    EXPECT_TRUE(enemy.animator->animator->getBool("isDead"));
    // One second is long enough for a wrong return to idle to show and short enough that the enemy
    // has not been removed.
    advance(1.0);
    EXPECT_EQ(enemy.enemyState, UNITSTATE::DEATH) << "nothing sends the dead back to idle";
}

TEST_F(EnemyDeath, TheLevelHearsOfTheDestructionOnceAfterItsProgressAdvanced) {
    engine::SceneObject& barObject = world.createObject("Bar");
    auto& bar = *barObject.addComponent<engine::Slider>();
    bar.setMaxValue(3.0f);
    GameMangaer& manager = spawnManager();
    manager.Progressbar = &bar;
    std::vector<std::pair<engine::SceneObject*, float>> heard;
    // The listener stores the bar's value at the moment of the call, which proves the order;
    // reading the bar afterwards could not.
    EnemyActions::OnUnitDestroy.add(this, [&](engine::SceneObject* unit) { heard.emplace_back(unit, bar.value()); });

    EnemyAI& enemy = spawnEnemy("Enemy", {0.0f, 0.0f, 0.0f});
    kill(enemy);
    kill(enemy);  // a second "Death" message changes nothing
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, &enemy.object());
    EXPECT_FLOAT_EQ(heard[0].second, 1.0f) << "the progress had advanced when the event was raised";
    // One step of three is 33.3 percent, kept as the whole number 33.
    EXPECT_EQ(manager.progressvalininteger, 33);
}

TEST_F(EnemyDeath, WithoutAListenerTheLevelsProgressStaysPut) {
    engine::SceneObject& barObject = world.createObject("Bar");
    auto& bar = *barObject.addComponent<engine::Slider>();
    bar.setMaxValue(3.0f);
    // Same level and bar as above but with nobody added to OnUnitDestroy: the progress step
    // depends on the event having a listener.
    spawnManager().Progressbar = &bar;
    kill(spawnEnemy("Enemy", {0.0f, 0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(bar.value(), 0.0f);
}

TEST_F(EnemyDeath, TheEnemyFlickersFromTwoSecondsAfterItsDeathAndIsGoneAfterFour) {
    EnemyAI& enemy = spawnEnemy("Enemy", {0.0f, 0.0f, 0.0f});
    // Parented below the animator's object, so the flicker has to reach renderers deeper in the
    // enemy's hierarchy.
    engine::SceneObject& body = world.createObject("Body", &enemy.animator->object());
    auto& renderer = *body.addComponent<engine::MeshRenderer>();
    // The handle turns false once the object is destroyed, so it can be tested after the removal,
    // when the references above no longer can.
    engine::Handle<engine::SceneObject> unit = &enemy.object();
    kill(enemy);
    advance(1.9);
    EXPECT_TRUE(renderer.visible);
    int hiddenFrames = 0;
    for (int frame = 0; frame < 90; ++frame) {
        world.frame(engine::Time::FixedStep);
        hiddenFrames += renderer.visible ? 0 : 1;
    }
    // The wide limits accept any blink rate but rule out a body that stays visible or one that is
    // simply hidden.
    EXPECT_GT(hiddenFrames, 10) << "blinking";
    EXPECT_LT(hiddenFrames, 80);
    EXPECT_TRUE(unit);
    advance(0.4);
    EXPECT_FALSE(unit) << "removed after its 2-second flicker";
}

struct DropCase {
    std::string name;
    float chance;
    int drops;  // out of 20 deaths
};
void PrintTo(const DropCase& c, std::ostream* out) { *out << c.name; }

class Drops : public EnemyDeath, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Drops, ComeByChanceAndFlyUp) {
    engine::SceneObject& drop = world.createObject("Drop");
    drop.setTag("Untagged");
    drop.setActive(false);  // stands in for a prototype: only its copies take part
    drop.addComponent<engine::Rigidbody>()->useGravity = false;
    int dropped = 0;
    for (int i = 0; i < 20; ++i) {
        // Chances of 100 and 0 make the outcome certain despite the random draw, and twenty deaths
        // would expose an off-by-one at either end of the range.
        EnemyAI& enemy = spawnEnemy("Enemy" + std::to_string(i), {0.0f, 0.0f, 3.0f * static_cast<float>(i)},
                                    [&](EnemyAI& ai) {
                                        auto& items = *ai.object().addComponent<spawnitemsinenemy>();
                                        items.Spawnitems = {&drop};
                                        items.spawnChance = GetParam().chance;
                                        ai.spawnitems = &items;
                                    });
        // Counted after the enemy is spawned and right before the kill, so any growth comes from
        // the death itself.
        const std::size_t before = world.objectCount();
        kill(enemy);
        if (world.objectCount() > before) {
            ++dropped;
            // The copy is created as a root object and is the newest one, so it is last in the
            // list.
            engine::SceneObject* copy = world.roots().back();
            // Read before another frame runs, so this is the launch speed itself.
            EXPECT_FLOAT_EQ(copy->getComponent<engine::Rigidbody>()->velocity().y, 8.0f);
            EXPECT_EQ(copy->transform().position(), enemy.transform().position());
        }
    }
    EXPECT_EQ(dropped, GetParam().drops);
}

INSTANTIATE_TEST_SUITE_P(Death, Drops,
                         ::testing::Values(DropCase{"Always", 100.0f, 20}, DropCase{"Never", 0.0f, 0}),
                         CaseName());

}  // namespace
}  // namespace game::enemy_testing

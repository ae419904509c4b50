// The level's manager is the level flow that the combat code reaches through LevelHooks: the fighter stops
// walking once the level is over, and the fighter's fall fails the level and marks where a revive puts the new
// fighter.

#include "LevelTestWorld.h"

#include "game/LevelHooks.h"
#include "game/player/PlayerCombat.h"

#include <glm/gtc/quaternion.hpp>

#include <gtest/gtest.h>

namespace game::testing {
namespace {

const Selection FirstLevel{0, 1, 1, 0, 0};

TEST(LevelFlow, IsTheScenesManagerUntilTheManagerGoes) {
    LevelTestWorld env;
    env.start("LevelFixture", 0, FirstLevel);
    ASSERT_EQ(env.loadError, "");
    ILevelFlow* level = LevelHooks::level();
    ASSERT_EQ(level, static_cast<ILevelFlow*>(&env.manager()));
    EXPECT_FALSE(level->isLevelOver());
    env.manager().isgamecompleted = true;
    EXPECT_TRUE(level->isLevelOver());

    env.world.destroy(env.manager().object());
    env.world.frame(LevelTestWorld::Frame);
    EXPECT_EQ(LevelHooks::level(), nullptr);
}

TEST(LevelFlow, TheFightersFallFailsTheLevelAndMarksTheRevivePoint) {
    LevelTestWorld env;
    env.start("LevelFixture", 0, FirstLevel);
    ASSERT_EQ(env.loadError, "");
    GameMangaer& manager = env.manager();
    engine::SceneObject& mark = env.world.createObject("ReviveMark");
    manager.PrevPosbeforRevived = &mark;
    engine::SceneObject& fighter = env.world.createObject("Fallen");
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    fighter.transform().setPosition({4.0f, 0.5f, -2.0f});
    fighter.transform().setRotation(turned);
    PlayerCombat& combat = *fighter.addComponent<PlayerCombat>();

    combat.Death();

    EXPECT_TRUE(manager.isgamefailed);
    EXPECT_NEAR(glm::distance(mark.transform().position(), glm::vec3(4.0f, 0.5f, -2.0f)), 0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(mark.transform().rotation(), turned)), 1.0f, 1e-5f);
}

TEST(LevelFlow, TheManagersRespawnEventIsTheOneTheCombatCodeHears) {
    int heard = 0;
    LevelHooks::onrespawn.add(&heard, [&heard] { ++heard; });
    GameMangaer::onrespawn.raise();
    LevelHooks::onrespawn.remove(&heard);
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace game::testing

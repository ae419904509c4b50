// The bot in the real level scene (belt 1, level 1, started as the menu starts it): it presses START, walks to
// an enemy and beats it through the gamepad, defends against an attack from the front, walks to a health pack
// when hurt and leaves it when not, and lets go of every control when switched off.

#include "game/level/LevelTestWorld.h"

#include "app/Autoplay.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/enemy/EnemyAI.h"
#include "game/enemy/TrainingDummy.h"
#include "game/input/InputManager.h"
#include "game/level/EnemyWaveSystem.h"
#include "game/props/DestructionandFallingController.h"
#include "game/player/PlayerCombat.h"
#include "game/unit/HealthSystem.h"
#include "game/unit/UnitState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace app {
namespace {

using game::testing::LevelTestWorld;
using Intent = Autoplay::Intent;

class AutoplayTest : public ::testing::Test {
protected:
    void SetUp() override { load(0, {0, 1, 1, 0, 0}); }
    void load(int mode, const game::testing::Selection& selection) {
        env.world.store().setFloat("Playerspeedlevel0", 4.0f);  // the upgrade screen's starting walk speed
        env.start("01_Game", mode, selection);
        ASSERT_EQ(env.loadError, "");
        env.run(0.05);
    }
    // The layout's own weapon and health pack lie beside the start; most cases take them away, so that what
    // the bot goes for is what the case places.
    void removeLayoutPickups() {
        for (const char* path : {LayoutWeapon, "/Modes/Adventure/Belt1/Level1/Health"}) {
            engine::SceneObject* pickup = env.world.find(path);
            ASSERT_NE(pickup, nullptr) << path;
            env.world.destroy(*pickup);
        }
        env.run(0.02);
    }
    static constexpr const char* LayoutWeapon = "/Modes/Adventure/Belt1/Level1/Weapon";
    // The layout's waves put enemies on the street that a case does not place: the bot would fight them
    // instead of doing what the case shows. Their units are switched off and the level left without waves, so
    // nothing comes in, the bot has no boundary to walk into and no kill ends the level.
    void switchOffWaves() {
        game::EnemyWaveSystem* waves = game::EnemyWaveSystem::instance.get();
        ASSERT_NE(waves, nullptr);
        for (const game::EnemyWave& wave : waves->EnemyWaves)
            for (const auto& unit : wave.EnemyList)
                if (unit) unit->setActive(false);
        waves->EnemyWaves.clear();
        env.run(0.02);
    }

    // Frames of 1/60 s with the bot answering each, until `done` holds or `seconds` have passed.
    template <class Done>
    bool playUntil(Autoplay& bot, double seconds, Done&& done) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            env.world.frame(LevelTestWorld::Frame);
            bot.step();
            if (done()) return true;
        }
        return false;
    }
    void play(Autoplay& bot, double seconds) {
        playUntil(bot, seconds, [] { return false; });
    }
    // Lets the bot press START on the objective panel.
    void startLevel(Autoplay& bot) {
        ASSERT_TRUE(env.shown("/Canvas/ObjectivePanel"));
        ASSERT_TRUE(playUntil(bot, 1.0, [&] { return env.world.time().timeScale() == 1.0f; }));
        EXPECT_FALSE(env.shown("/Canvas/ObjectivePanel"));
    }

    engine::SceneObject& fighter() const { return *env.manager().instantiatedPlayer; }
    glm::vec3 fighterAt() const { return fighter().transform().position(); }
    game::UNITSTATE fighterState() const { return fighter().getComponent<game::UnitState>()->currentState; }
    // A copy of a prototype placed at `position`, as the script command `spawn` places one.
    engine::SceneObject& spawn(const std::string& prototype, glm::vec3 position) {
        const engine::SceneObject* original = env.world.resources().findPrototype(prototype);
        if (!original) throw std::runtime_error("no prototype " + prototype);
        return env.world.instantiate(*original, position, original->transform().localRotation);
    }

    LevelTestWorld env;
    engine::PhysicsWorld physics{env.world};
    engine::UiSystem ui{env.world};
    engine::AnimationSystem animation{env.world};
};

TEST_F(AutoplayTest, WalksToAnEnemyAndBeatsItWithItsOwnPunchesAndKicks) {
    removeLayoutPickups();
    Autoplay bot(env.world);
    bot.setEnabled(true);
    startLevel(bot);
    const glm::vec3 start = fighterAt();
    engine::SceneObject& enemy = spawn("Enemy0", start + glm::vec3(-7.0f, 0.0f, 1.0f));
    enemy.setName("Target");
    // Standing outside any group, the enemy is dealt no tactic and stays where it is.
    auto* health = enemy.getComponent<game::HealthSystem>();
    const float fullHp = health->CurrentHp;

    play(bot, 0.2);
    EXPECT_EQ(bot.intent(), Intent::Approach);
    bool ran = false;  // the enemy stands 7 m off: it runs there
    ASSERT_TRUE(playUntil(bot, 6.0, [&] {
        ran = ran || fighterState() == game::UNITSTATE::RUN;
        return bot.intent() == Intent::Attack;
    }));
    EXPECT_TRUE(ran);
    EXPECT_LT(std::abs(fighterAt().x - enemy.transform().position().x), 1.5f);
    EXPECT_LT(std::abs(fighterAt().z - enemy.transform().position().z), 0.5f);
    // It faces the enemy (at -x: DIRECTION Right) and its own attacks take the enemy's hit points.
    EXPECT_EQ(fighter().getComponent<game::PlayerCombat>()->currentDirection, game::DIRECTION::Right);
    ASSERT_TRUE(playUntil(bot, 3.0, [&] { return health->CurrentHp < fullHp; }));
    ASSERT_TRUE(playUntil(bot, 30.0, [&] { return env.world.find("/Target") == nullptr; }))
        << "hit points left: " << health->CurrentHp;
}

struct DefendCase {
    const char* name;
    float blockChance;
    bool defends;
};

class AutoplayDefends : public AutoplayTest, public ::testing::WithParamInterface<DefendCase> {};

TEST_P(AutoplayDefends, HoldsDefendWhileAnEnemyInFrontAttacksAtCloseRange) {
    const DefendCase& c = GetParam();
    removeLayoutPickups();
    switchOffWaves();
    Autoplay bot(env.world, c.blockChance);
    bot.setEnabled(true);
    startLevel(bot);
    // The enemy stands right in front of the fighter (which faces -x from the start) and winds up an attack at
    // once, its decisions off so the attack lasts as long as the test says: the fighter is standing, not inside
    // a punch chain no player could break off, and the bot's own punches cannot interrupt the wind-up first.
    ASSERT_EQ(fighter().getComponent<game::PlayerCombat>()->currentDirection, game::DIRECTION::Right);
    engine::SceneObject& enemy = spawn("Enemy0", fighterAt() + glm::vec3(-1.2f, 0.0f, 0.0f));
    auto* ai = enemy.getComponent<game::EnemyAI>();
    ai->setEnabled(false);
    ai->enemyState = game::UNITSTATE::ATTACK;
    play(bot, 0.1);
    EXPECT_EQ(bot.intent() == Intent::Defend, c.defends) << Autoplay::intentName(bot.intent());
    EXPECT_EQ(fighterState() == game::UNITSTATE::DEFEND, c.defends);
    EXPECT_EQ(game::InputManager::defendKeyDown, c.defends);
    // The attack over, it lets go of defend.
    ai->enemyState = game::UNITSTATE::IDLE;
    play(bot, 0.1);
    EXPECT_FALSE(game::InputManager::defendKeyDown);
    EXPECT_NE(fighterState(), game::UNITSTATE::DEFEND);
}

INSTANTIATE_TEST_SUITE_P(BlockChance, AutoplayDefends,
                         ::testing::Values(DefendCase{"always", 1.0f, true}, DefendCase{"never", 0.0f, false}),
                         game::testing::CaseName{});

TEST_F(AutoplayTest, WalksToAHealthPackWhenHurtAndLeavesItWhenNot) {
    removeLayoutPickups();
    switchOffWaves();
    Autoplay bot(env.world);
    bot.setEnabled(true);
    startLevel(bot);
    auto* health = fighter().getComponent<game::HealthSystem>();
    engine::SceneObject& pack = spawn("PickupHealth", fighterAt() + glm::vec3(-4.0f, 0.0f, 0.5f));
    pack.setName("Pack");
    const engine::Handle<engine::SceneObject> packStillThere = &pack;  // tests false once the pack is used up
    const glm::vec3 start = fighterAt();

    // Unhurt, and with nothing to fight, it stays.
    play(bot, 1.0);
    EXPECT_EQ(bot.intent(), Intent::Waiting);
    EXPECT_LT(glm::length(fighterAt() - start), 0.1f);
    ASSERT_TRUE(packStillThere);
    EXPECT_FALSE(packStillThere->isDestroyPending());

    health->CurrentHp = 0.3f * health->MaxHp;
    const float hurt = health->CurrentHp;
    play(bot, 0.1);
    EXPECT_EQ(bot.intent(), Intent::FetchHealth);
    ASSERT_TRUE(playUntil(bot, 5.0, [&] { return health->CurrentHp > hurt; }));
    env.run(0.02);
    EXPECT_EQ(env.world.find("/Pack"), nullptr);
}

TEST_F(AutoplayTest, PicksUpTheWeaponLyingNearWithAPunch) {
    Autoplay bot(env.world);
    bot.setEnabled(true);
    startLevel(bot);
    auto* combat = fighter().getComponent<game::PlayerCombat>();
    ASSERT_FALSE(combat->currentWeapon);
    play(bot, 0.1);
    EXPECT_EQ(bot.intent(), Intent::FetchWeapon);
    ASSERT_TRUE(playUntil(bot, 5.0, [&] { return combat->currentWeapon.has_value(); }));
    EXPECT_EQ(env.world.find(LayoutWeapon), nullptr);
}

// Switched on while the fighter lies beaten, the bot waits; the revived fighter, a new object where the old one
// fell, it plays: it picks up the layout's weapon lying beside it, and a second fall is the level's end again.
TEST_F(AutoplayTest, SwitchedOnWhileTheFighterLiesItPlaysTheRevivedFighter) {
    switchOffWaves();
    Autoplay bot(env.world);
    bot.setEnabled(true);
    startLevel(bot);
    bot.setEnabled(false);
    const auto downReports = [&] {
        return std::count_if(env.log.infos.begin(), env.log.infos.end(), [](const std::string& line) {
            return line.starts_with("autoplay: the level is lost: the fighter is down");
        });
    };
    fighter().getComponent<game::HealthSystem>()->SubstractHealth(10000.0f);
    ASSERT_TRUE(env.manager().isgamefailed);
    const engine::Handle<engine::SceneObject> fallen = env.manager().instantiatedPlayer;
    env.run(0.5);
    ASSERT_TRUE(fallen);  // still lying there
    bot.setEnabled(true);
    play(bot, 0.5);
    EXPECT_EQ(bot.intent(), Intent::Waiting);
    EXPECT_EQ(downReports(), 1);
    ASSERT_TRUE(playUntil(bot, 4.0, [&] { return !fallen; }));

    env.manager().Revive();
    ASSERT_TRUE(playUntil(bot, 1.0, [&] { return static_cast<bool>(env.manager().instantiatedPlayer); }));
    auto* combat = fighter().getComponent<game::PlayerCombat>();
    ASSERT_FALSE(combat->currentWeapon);
    ASSERT_TRUE(playUntil(bot, 1.0, [&] { return bot.intent() == Intent::FetchWeapon; }));
    ASSERT_TRUE(playUntil(bot, 5.0, [&] { return combat->currentWeapon.has_value(); }))
        << "the revived fighter stands at " << fighterAt().x << ", " << fighterAt().z;
    EXPECT_EQ(env.world.find(LayoutWeapon), nullptr);

    fighter().getComponent<game::HealthSystem>()->SubstractHealth(10000.0f);
    play(bot, 0.1);
    EXPECT_EQ(downReports(), 2) << "the revive took the first fall back, so the second is reported";
}

TEST_F(AutoplayTest, SwitchedOffItLetsGoOfEveryControl) {
    removeLayoutPickups();
    Autoplay bot(env.world);
    bot.setEnabled(true);
    startLevel(bot);
    spawn("Enemy0", fighterAt() + glm::vec3(-8.0f, 0.0f, 0.0f));
    play(bot, 0.5);
    ASSERT_EQ(bot.intent(), Intent::Approach);
    ASSERT_NE(env.world.input().gamepad(0).leftStick, glm::vec2(0.0f));
    bot.setEnabled(false);
    EXPECT_EQ(bot.intent(), Intent::Off);
    EXPECT_EQ(env.world.input().gamepad(0).leftStick, glm::vec2(0.0f));
    EXPECT_TRUE(env.world.input().gamepad(0).held.empty());
    play(bot, 0.5);
    const glm::vec3 stopped = fighterAt();
    play(bot, 0.5);
    EXPECT_LT(glm::length(fighterAt() - stopped), 0.05f);
}

// The panels' controls are looked up once and kept while the interface's tree stands still: a pause panel
// shown well after the start is still answered.
TEST_F(AutoplayTest, PressesResumeOnAPausePanelShownWhilePlaying) {
    removeLayoutPickups();
    switchOffWaves();
    Autoplay bot(env.world);
    bot.setEnabled(true);
    startLevel(bot);
    play(bot, 0.5);
    ASSERT_FALSE(env.shown("/Canvas/PausePanel"));
    env.manager().pausebutton();
    ASSERT_TRUE(env.shown("/Canvas/PausePanel"));
    ASSERT_EQ(env.world.time().timeScale(), 0.0f);
    EXPECT_TRUE(playUntil(bot, 1.0, [&] { return env.world.time().timeScale() == 1.0f; }));
    EXPECT_FALSE(env.shown("/Canvas/PausePanel"));
}

// A practice dummy standing in for a prop to smash: it takes hits and sits on the props' layer.
struct PropCase {
    const char* name;
    int mode;
    game::testing::Selection selection;
    bool smashes;
};

class AutoplayProps : public AutoplayTest, public ::testing::WithParamInterface<PropCase> {
protected:
    void SetUp() override { load(GetParam().mode, GetParam().selection); }
};

TEST_P(AutoplayProps, SmashesPropsInDestructionModeOnly) {
    const PropCase& c = GetParam();
    Autoplay bot(env.world);
    bot.setEnabled(true);
    startLevel(bot);
    for (engine::SceneObject* pickup : {env.world.find(LayoutWeapon)})
        if (pickup) env.world.destroy(*pickup);
    engine::SceneObject& prop = spawn("TrainingDummy", fighterAt() + glm::vec3(-5.0f, 0.0f, 0.0f));
    auto* dummy = prop.getComponent<game::TrainingDummy>();
    dummy->joinEnemyLayer = false;
    prop.setLayer(env.world.layers().nameToLayer("DestroyableObject"));
    const bool hit = playUntil(bot, 6.0, [&] { return dummy->hitCount > 0; });
    EXPECT_EQ(hit, c.smashes) << Autoplay::intentName(bot.intent());
}

INSTANTIATE_TEST_SUITE_P(Modes, AutoplayProps,
                         ::testing::Values(PropCase{"destruction", 2, {0, 0, 0, 1, 0}, true},
                                           PropCase{"adventure", 0, {0, 1, 1, 0, 0}, false}),
                         game::testing::CaseName{});

// The first destruction layout's first prop is a car standing across the street, longer than a punch reaches
// from its middle: the bot stops at its near side and smashes it there, and never jumps onto its roof.
TEST_F(AutoplayTest, SmashesALongPropFromItsNearSide) {
    load(2, {0, 0, 0, 1, 0});
    Autoplay bot(env.world);
    bot.setEnabled(true);
    startLevel(bot);
    const auto* car = env.world.find("/Modes/Destruction/Levels/Level1/Props/SmashCar1")
                          ->getComponent<game::DestructionandFallingController>();
    ASSERT_NE(car, nullptr);
    float highest = 0.0f;
    EXPECT_TRUE(playUntil(bot, 6.0, [&] {
        highest = std::max(highest, fighterAt().y);
        return car->timesShattered > 0;
    })) << Autoplay::intentName(bot.intent());
    EXPECT_LT(highest, 0.3f);
}

}  // namespace
}  // namespace app

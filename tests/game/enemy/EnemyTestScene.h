#pragma once
// The scene the enemy tests fight in: the fight test world with one small controller for every unit in its
// content folder, and units built like the game's: enemies (capsule body, HealthSystem, EnemyAI, a model with an Animator and a UnitAnimator) and the
// fighter (capsule body, UnitState, HealthSystem, PlayerCombat and its model). Every static the enemies share
// (the registry, the events, the selections) starts clean in each test.
//
// The controller's "Punch" state plays a clip whose impact event comes 0.1 s in, so an enemy's attack lands
// through its own hit box as in the game; "Defend" plays a clip that ends the block with "Ready" at 0.3 s.

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/unit/HealthSystem.h"
#include "game/input/InputManager.h"
#include "game/player/PlayerCombat.h"
#include "game/unit/UnitAnimator.h"
#include "game/unit/UnitState.h"
#include "game/enemy/EnemyAI.h"
#include "game/enemy/EnemyManager.h"
#include "game/level/EnemyWaveSystem.h"
#include "game/level/GameMangaer.h"
#include "game/progress/Selections.h"

#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "support/FightTestWorld.h"

#include <functional>
#include <string>
#include <vector>

namespace game::enemy_testing {

using testsupport::DestroyableLayer;
using testsupport::EnemyLayer;
using testsupport::EnvironmentLayer;
using testsupport::FightTestWorld;
using testsupport::PlayerLayer;

inline constexpr const char* UnitController = R"({
  "parameters": [
    {"name": "Idle", "type": "trigger"}, {"name": "Hit1", "type": "trigger"}, {"name": "Hit2", "type": "trigger"},
    {"name": "Defend", "type": "trigger"}, {"name": "KnockDown_Up", "type": "trigger"},
    {"name": "KnockDown_Down", "type": "trigger"}, {"name": "KnockDown_End", "type": "trigger"},
    {"name": "StandUp", "type": "trigger"}, {"name": "GroundHit", "type": "trigger"},
    {"name": "Death", "type": "trigger"}, {"name": "Punch", "type": "trigger"}, {"name": "Kick", "type": "trigger"},
    {"name": "Slam", "type": "trigger"}, {"name": "isDead", "type": "bool"},
    {"name": "isGrounded", "type": "bool", "default": true}, {"name": "Run", "type": "bool"},
    {"name": "MovementSpeed", "type": "float"}
  ],
  "states": [{"name": "Idle", "clip": "TestIdle"}, {"name": "Punch", "clip": "TestPunch"},
             {"name": "Defend", "clip": "TestDefend"}],
  "defaultState": "Idle",
  "transitions": [
    {"from": "any", "to": "Punch", "canTransitionToSelf": true, "conditions": [{"parameter": "Punch", "mode": "set"}]},
    {"from": "Punch", "to": "Idle", "hasExitTime": true, "exitTime": 1},
    {"from": "any", "to": "Defend", "canTransitionToSelf": true, "conditions": [{"parameter": "Defend", "mode": "set"}]},
    {"from": "Defend", "to": "Idle", "hasExitTime": true, "exitTime": 1}
  ]
})";
inline constexpr const char* IdleClip = R"({"length": 1.0, "loop": true})";
inline constexpr const char* PunchClip = R"({"length": 0.4, "events": [{"time": 0.1, "operation": "Check4Hit"}]})";
inline constexpr const char* DefendClip = R"({"length": 0.4, "events": [{"time": 0.3, "operation": "Ready"}]})";

// The fight world's reaching attack with the enemies' default damage.
inline DamageObject strike(const std::string& trigger, float damage = 2.0f, float duration = 0.5f) {
    return testsupport::reachingAttack(trigger, damage, duration);
}

// Every static the enemies and the fighter share goes back to the start of the program.
inline void resetStatics() {
    selections::resetAll();
    selections::Beltselection::beltNum = 1;  // level index 0: values stay as set
    EnemyManager::clear();
    EnemyActions::OnUnitDestroy.clear();
    GameMangaer::onrespawn.clear();
    GameMangaer::instance.reset();
    EnemyWaveSystem::instance.reset();
    EnemyAI::isdead = false;
    InputManager::defendKeyDown = false;
    PlayerCombat::instace.reset();
}

class EnemyScene : public ::testing::Test, public FightTestWorld {
public:
    EnemyScene() : FightTestWorld("brawler-enemies") {
        resetStatics();
        content.write("animations/controllers/TestUnit.json", UnitController);
        content.write("animations/clips/TestIdle.json", IdleClip);
        content.write("animations/clips/TestPunch.json", PunchClip);
        content.write("animations/clips/TestDefend.json", DefendClip);
    }
    ~EnemyScene() override { resetStatics(); }

    // An enemy standing at `position` with one "Punch" attack, its AI on, no random values. `setup` changes the
    // AI before it awakes, as content would; the enemy has started when this returns.
    EnemyAI& spawnEnemy(const std::string& name, glm::vec3 position,
                        const std::function<void(EnemyAI&)>& setup = {}, float hitPoints = 20.0f) {
        engine::SceneObject& enemy = world.createObject(name);
        enemy.setActive(false);
        enemy.setTag("Enemy");
        enemy.setLayer(EnemyLayer);
        enemy.transform().localPosition = position;
        auto& capsule = *enemy.addComponent<engine::CapsuleCollider>();
        capsule.radius = 0.3f;
        capsule.height = 1.8f;
        capsule.center = {0.0f, 0.9f, 0.0f};
        capsule.friction = 0.0f;
        enemy.addComponent<engine::Rigidbody>()->setFreezeRotation(true);
        auto& health = *enemy.addComponent<HealthSystem>();
        health.MaxHp = health.CurrentHp = hitPoints;
        EnemyAI& ai = *enemy.addComponent<EnemyAI>();
        ai.enableAI = true;
        ai.randomizeValues = false;
        ai.CollisionLayer = engine::LayerMask::of(EnvironmentLayer);
        ai.AttackList = {strike("Punch")};
        engine::SceneObject& model = world.createObject("Model", &enemy);
        model.addComponent<engine::Animator>()->setController("TestUnit");
        model.addComponent<UnitAnimator>();
        if (setup) setup(ai);
        enemy.setActive(true);
        world.frame(engine::Time::FixedStep);
        return ai;
    }

    // The fighter at `position`, facing Right (towards -x) unless `setup` says otherwise.
    PlayerCombat& spawnFighter(glm::vec3 position = glm::vec3(0.0f),
                               const std::function<void(PlayerCombat&)>& setup = {}, float hitPoints = 20.0f) {
        engine::SceneObject& fighter = world.createObject("Fighter");
        fighter.setActive(false);
        fighter.setTag("Player");
        fighter.setLayer(PlayerLayer);
        fighter.transform().localPosition = position;
        auto& capsule = *fighter.addComponent<engine::CapsuleCollider>();
        capsule.radius = 0.3f;
        capsule.height = 1.8f;
        capsule.center = {0.0f, 0.9f, 0.0f};
        fighter.addComponent<engine::Rigidbody>()->setFreezeRotation(true);
        fighter.addComponent<UnitState>();
        auto& health = *fighter.addComponent<HealthSystem>();
        health.MaxHp = health.CurrentHp = hitPoints;
        PlayerCombat& combat = *fighter.addComponent<PlayerCombat>();
        combat.PunchCombo = {strike("Punch", 5.0f, 0.3f)};
        combat.GroundPunchData = strike("Punch", 1.0f, 0.3f);
        combat.GroundPunchData.isGroundAttack = true;
        combat.GroundPunchData.collHeight = 0.3f;
        engine::SceneObject& model = world.createObject("Model", &fighter);
        model.addComponent<engine::Animator>()->setController("TestUnit");
        model.addComponent<UnitAnimator>();
        if (setup) setup(combat);
        fighter.setActive(true);
        world.frame(engine::Time::FixedStep);
        return combat;
    }

    // A level manager with its revive panel and revive marker, as the level scene has them.
    GameMangaer& spawnManager() {
        engine::SceneObject& object = world.createObject("GameMangaer");
        object.setActive(false);
        GameMangaer& manager = *object.addComponent<GameMangaer>();
        manager.PrevPosbeforRevived = &world.createObject("PrevPosbeforRevived", &object);
        engine::SceneObject& panel = world.createObject("RevivePanel");
        panel.setActive(false);
        manager.Revivepanel = &panel;
        object.setActive(true);
        return manager;
    }

    // Frames until `done` holds, at most `seconds` of game time; whether it held.
    bool advanceUntil(const std::function<bool()>& done, double seconds) {
        const double end = world.time().time() + seconds;
        while (!done() && world.time().time() < end) world.frame(engine::Time::FixedStep);
        return done();
    }

    static float hitPoints(const engine::Component& unit) { return unit.getComponent<HealthSystem>()->CurrentHp; }

    // An attack from an attacker standing at `from`.
    DamageObject blowFrom(glm::vec3 from, float damage = 2.0f) {
        engine::SceneObject& attacker = world.createObject("Attacker");
        attacker.transform().localPosition = from;
        DamageObject d = strike("Punch", damage);
        d.inflictor = &attacker;
        return d;
    }

};

using CaseName = engine::testsupport::CaseName;

}  // namespace game::enemy_testing

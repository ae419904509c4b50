#pragma once
// The scene the fighter's attack tests play in: the fight test world with a small fighter controller in its
// content folder, a fighter built like the game's (capsule body, UnitState, HealthSystem, PlayerCombat, and a model with an Animator and a UnitAnimator), and
// training dummies as targets. Attacks are driven as in the game: presses through InputManager's action event,
// impacts and move ends through the model's UnitAnimator, as the animation events call them.

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemy/TrainingDummy.h"
#include "game/input/InputManager.h"
#include "game/player/PlayerCombat.h"
#include "game/progress/Selections.h"
#include "game/unit/HealthSystem.h"
#include "game/unit/UnitAnimator.h"
#include "game/unit/UnitState.h"

#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "support/FightTestWorld.h"

#include <functional>
#include <string>
#include <vector>

namespace game::attack_testing {

using testsupport::DestroyableLayer;
using testsupport::EnemyLayer;
using testsupport::EnvironmentLayer;
using testsupport::FightTestWorld;
using testsupport::PlayerLayer;

// The fighter's controller: every parameter the combat code sets, an idle state, and a "ClipPunch" state whose
// clip calls the impact at 0.1 s and the move's end at 0.3 s. The other attack triggers play nothing, so the
// tests call the animation events themselves.
inline constexpr const char* FighterController = R"({
  "parameters": [
    {"name": "isGrounded", "type": "bool", "default": true},
    {"name": "Run", "type": "bool"}, {"name": "Defend", "type": "bool"},
    {"name": "JumpKickActive", "type": "bool"}, {"name": "Death", "type": "bool"},
    {"name": "Punch1", "type": "trigger"}, {"name": "Punch2", "type": "trigger"},
    {"name": "Punch3", "type": "trigger"}, {"name": "Kick1", "type": "trigger"},
    {"name": "Kick2", "type": "trigger"}, {"name": "Kick3", "type": "trigger"},
    {"name": "RunningPunch", "type": "trigger"}, {"name": "RunningKick", "type": "trigger"},
    {"name": "GroundPunch", "type": "trigger"}, {"name": "GroundKick", "type": "trigger"},
    {"name": "JumpKick", "type": "trigger"}, {"name": "MegaCombo", "type": "trigger"},
    {"name": "SpecialPower", "type": "trigger"}, {"name": "WeaponAttack", "type": "trigger"},
    {"name": "Pickup", "type": "trigger"}, {"name": "Hit1", "type": "trigger"}, {"name": "Hit2", "type": "trigger"},
    {"name": "KnockDown_Up", "type": "trigger"}, {"name": "KnockDown_Down", "type": "trigger"},
    {"name": "KnockDown_End", "type": "trigger"}, {"name": "StandUp", "type": "trigger"},
    {"name": "ClipPunch", "type": "trigger"}
  ],
  "states": [{"name": "Idle", "clip": "TestIdle"}, {"name": "ClipPunch", "clip": "TestPunch"}],
  "defaultState": "Idle",
  "transitions": [
    {"from": "any", "to": "ClipPunch", "conditions": [{"parameter": "ClipPunch", "mode": "set"}]},
    {"from": "ClipPunch", "to": "Idle", "hasExitTime": true, "exitTime": 1}
  ]
})";
inline constexpr const char* IdleClip = R"({"length": 1.0, "loop": true})";
inline constexpr const char* PunchClip = R"({"length": 0.4, "events": [
  {"time": 0.1, "operation": "Check4Hit"}, {"time": 0.3, "operation": "Ready"}]})";

// The fight world's reaching attack with the fighter's default damage and a combo reset time of 0.5 s.
inline DamageObject attack(const std::string& trigger, float damage = 1.0f, float duration = 0.5f) {
    DamageObject d = testsupport::reachingAttack(trigger, damage, duration);
    d.comboResetTime = 0.5f;
    return d;
}

// Every value the attack code reads from static state goes back to the start of the program.
inline void resetStatics() {
    selections::resetAll();
    InputManager::defendKeyDown = false;
    PlayerCombat::instace.reset();
}

class AttackScene : public ::testing::Test, public FightTestWorld {
public:
    AttackScene() : FightTestWorld("brawler-attacks") {
        resetStatics();
        selections::Beltselection::beltNum = 1;  // level index 0: hit points stay as set
        content.write("animations/controllers/TestFighter.json", FighterController);
        content.write("animations/clips/TestIdle.json", IdleClip);
        content.write("animations/clips/TestPunch.json", PunchClip);
    }
    ~AttackScene() override { resetStatics(); }

    // A fighter at the origin facing Right (towards -x), with a three-punch and a three-kick chain. `setup` may
    // change the combat component before it awakes, as scene data would; `healthFirst` puts the HealthSystem
    // before PlayerCombat on the object.
    PlayerCombat& spawnFighter(const std::function<void(PlayerCombat&)>& setup = {}, bool healthFirst = true) {
        engine::SceneObject& fighter = world.createObject("Fighter");
        fighter.setActive(false);
        fighter.setTag("Player");
        fighter.setLayer(PlayerLayer);
        auto& capsule = *fighter.addComponent<engine::CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 2.0f;
        capsule.center = {0.0f, 1.0f, 0.0f};
        auto& body = *fighter.addComponent<engine::Rigidbody>();
        body.setFreezeRotation(true);
        fighter.addComponent<UnitState>();
        if (healthFirst) fighter.addComponent<HealthSystem>();
        PlayerCombat& combat = *fighter.addComponent<PlayerCombat>();
        if (!healthFirst) fighter.addComponent<HealthSystem>();
        combat.PunchCombo = {attack("Punch1"), attack("Punch2"), attack("Punch3")};
        combat.KickCombo = {attack("Kick1"), attack("Kick2"), attack("Kick3")};

        engine::SceneObject& model = world.createObject("Model", &fighter);
        model.addComponent<engine::Animator>()->setController("TestFighter");
        model.addComponent<UnitAnimator>();
        combat.weaponBone = &world.createObject("Hand", &model);
        if (setup) setup(combat);
        fighter.setActive(true);
        world.frame(engine::Time::FixedStep);  // starts everything
        return combat;
    }

    // A training dummy, a box one unit wide, two high and 0.6 deep, standing at `position`.
    TrainingDummy& spawnDummy(const std::string& name, glm::vec3 position) {
        engine::SceneObject& object = world.createObject(name);
        object.transform().localPosition = position;
        auto& box = *object.addComponent<engine::BoxCollider>();
        box.size = {0.6f, 2.0f, 0.6f};
        box.center = {0.0f, 1.0f, 0.0f};
        return *object.addComponent<TrainingDummy>();
    }

    void press(const std::string& action) { InputManager::onInputEvent.raise(action, BUTTONSTATE::PRESS); }
    // What the animation events call, through the model's bridge.
    void impact(PlayerCombat& combat) { combat.animator->Check4Hit(); }
    void moveEnds(PlayerCombat& combat) { combat.animator->Ready(); }
    void setGrounded(PlayerCombat& combat, bool grounded) {
        combat.animator->SetAnimatorBool("isGrounded", grounded);
        world.frame(engine::Time::FixedStep);  // the combat code copies it in its frame update
    }

};

using CaseName = engine::testsupport::CaseName;

}  // namespace game::attack_testing

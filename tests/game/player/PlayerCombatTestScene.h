#pragma once
// The scene the fighter's attack tests play in: a world with physics and animation over a private content folder
// (a small fighter controller), the project's layers, a floor on "Environment", a fighter built like the game's
// (capsule body, UnitState, HealthSystem, PlayerCombat, and a model with an Animator and a UnitAnimator), and
// training dummies as targets. Attacks are driven as in the game: presses through InputManager's action event,
// impacts and move ends through the model's UnitAnimator, as the animation events call them.

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/ProgressStore.h"
#include "game/GameTypes.h"
#include "game/enemy/TrainingDummy.h"
#include "game/input/InputManager.h"
#include "game/player/PlayerCombat.h"
#include "game/progress/Selections.h"
#include "game/unit/HealthSystem.h"
#include "game/unit/UnitAnimator.h"
#include "game/unit/UnitState.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace game::attack_testing {

constexpr int PlayerLayer = 8;
constexpr int EnemyLayer = 9;
constexpr int DestroyableLayer = 10;
constexpr int EnvironmentLayer = 11;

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

// A private content folder holding the controller and its clips, removed afterwards.
class FighterContent {
public:
    FighterContent() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("brawler-attacks-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        write("animations/controllers/TestFighter.json", FighterController);
        write("animations/clips/TestIdle.json", IdleClip);
        write("animations/clips/TestPunch.json", PunchClip);
    }
    ~FighterContent() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    FighterContent(const FighterContent&) = delete;
    FighterContent& operator=(const FighterContent&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // Writes a file below the folder, creating its folders.
    void write(const std::string& relative, const std::string& text) const {
        const auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path path_;
};

// An attack record with a hit box one unit ahead, one unit up, one unit wide and high.
inline DamageObject attack(const std::string& trigger, float damage = 1.0f, float duration = 0.5f) {
    DamageObject d;
    d.animTrigger = trigger;
    d.damage = damage;
    d.duration = duration;
    d.comboResetTime = 0.5f;
    d.CollSize = 1.0f;
    d.collDistance = 1.0f;
    d.collHeight = 1.0f;
    return d;
}

// Every value the attack code reads from static state goes back to the start of the program.
inline void resetStatics() {
    selections::resetAll();
    InputManager::defendKeyDown = false;
    PlayerCombat::instace.reset();
}

class AttackScene : public ::testing::Test {
public:
    AttackScene() {
        resetStatics();
        selections::Beltselection::beltNum = 1;  // level index 0: hit points stay as set
        registerAllTypes(world.types());
        world.setStore(store);
        world.layers().setName(PlayerLayer, "Player");
        world.layers().setName(EnemyLayer, "Enemy");
        world.layers().setName(DestroyableLayer, "DestroyableObject");
        world.layers().setName(EnvironmentLayer, "Environment");
        world.tags().add("Enemy");
        previousSink_ = engine::log::setSink([this](engine::log::Level, std::string_view line) {
            logged.emplace_back(line);
        });
        engine::SceneObject& floor = world.createObject("Floor");
        floor.setLayer(EnvironmentLayer);
        floor.transform().localPosition = {0.0f, -0.5f, 0.0f};
        floor.addComponent<engine::BoxCollider>()->size = {40.0f, 1.0f, 40.0f};
    }
    ~AttackScene() override {
        engine::log::setSink(previousSink_);
        resetStatics();
    }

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

    // Frames of one physics step each, for at least `seconds` of game time.
    void advance(double seconds) {
        const double end = world.time().time() + seconds - 1e-9;
        while (world.time().time() < end) world.frame(engine::Time::FixedStep);
    }

    bool loggedContaining(const std::string& fragment) const {
        for (const auto& line : logged)
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    }

    FighterContent content;
    engine::ProgressStore store{std::make_unique<engine::MemoryBackend>()};
    engine::World world{content.path()};
    engine::PhysicsWorld physics{world};
    engine::AnimationSystem animation{world};
    std::vector<std::string> logged;

private:
    engine::log::Sink previousSink_;
};

// Names each case of a parameterized test by its `name` member.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& test) const {
        return test.param.name;
    }
};

}  // namespace game::attack_testing

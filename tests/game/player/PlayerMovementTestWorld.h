#pragma once
// A level floor for the fighter's movement: a world with Bullet physics, the sound service over OpenAL Soft's
// null backend (with a "FootStep" entry), a progress store in memory, a static floor on the "Environment" layer
// and a fighter put together as the level's prototype is: Rigidbody, CapsuleCollider, UnitState, HealthSystem
// and PlayerMovement on the object, and a "Model" child with an Animator and a UnitAnimator.

#include "../../engine/audio/AudioTestSupport.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/ProgressStore.h"
#include "game/input/InputManager.h"
#include "game/player/PlayerMovement.h"
#include "game/progress/AudioPlayer.h"
#include "game/progress/Selections.h"
#include "game/unit/HealthSystem.h"
#include "game/unit/UnitAnimator.h"
#include "game/unit/UnitState.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace game::testing {

inline constexpr int PlayerLayer = 8;
inline constexpr int EnvironmentLayer = 11;

// The animation parameters the movement sets, so that reading them back tells what was set.
inline constexpr const char* FighterController = R"({
    "parameters": [
        {"name": "isGrounded", "type": "bool"}, {"name": "Falling", "type": "bool"},
        {"name": "JumpInProgress", "type": "bool"}, {"name": "JumpKickActive", "type": "bool"},
        {"name": "Run", "type": "bool"}, {"name": "Death", "type": "bool"},
        {"name": "MovementSpeed", "type": "float"}, {"name": "JumpUp", "type": "trigger"}],
    "states": [{"name": "Idle", "clip": "Still"}],
    "defaultState": "Idle"})";

class MovementTestWorld {
public:
    MovementTestWorld() {
        selections::resetAll();
        InputManager::defendKeyDown = false;
        world.setStore(store);
        world.layers().setName(PlayerLayer, "Player");
        world.layers().setName(EnvironmentLayer, "Environment");
        std::filesystem::create_directories(content.dir() / "animations/clips");
        std::filesystem::create_directories(content.dir() / "animations/controllers");
        content.write("animations/clips/Still.json", R"({"length": 1, "loop": true})");
        content.write("animations/controllers/Fighter.json", FighterController);
        content.addClip("Step", 0.1);
        makeAudioPlayer();
        floor = &addBox("Floor", {0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 60.0f});
    }

    // A static box on the "Environment" layer, without friction so walking speeds stay exact.
    engine::SceneObject& addBox(const std::string& name, glm::vec3 centre, glm::vec3 size) {
        engine::SceneObject& box = world.createObject(name);
        box.setLayer(EnvironmentLayer);
        box.transform().setPosition(centre);
        auto* collider = box.addComponent<engine::BoxCollider>();
        collider->size = size;
        collider->friction = 0.0f;
        return box;
    }

    // The fighter standing at `feet`; `setup` sets PlayerMovement's fields before it awakes, as content does.
    // It starts with the next frame.
    PlayerMovement& spawnFighter(glm::vec3 feet = {0.0f, 0.0f, 0.0f},
                                 const std::function<void(PlayerMovement&)>& setup = {}) {
        engine::SceneObject& fighter = world.createObject("Fighter");
        fighter.setActive(false);
        fighter.setTag("Player");
        fighter.setLayer(PlayerLayer);
        fighter.transform().setPosition(feet);
        auto* body = fighter.addComponent<engine::Rigidbody>();
        body->setFreezeRotation(true);
        auto* capsule = fighter.addComponent<engine::CapsuleCollider>();
        capsule->center = {0.0f, 0.9f, 0.0f};
        capsule->radius = 0.4f;
        capsule->height = 1.8f;
        capsule->friction = 0.0f;
        fighter.addComponent<UnitState>();
        fighter.addComponent<HealthSystem>();
        auto* movement = fighter.addComponent<PlayerMovement>();
        movement->CollisionLayer = engine::LayerMask::of(testing::EnvironmentLayer);
        engine::SceneObject& model = world.createObject("Model", &fighter);
        model.addComponent<engine::Animator>()->setController("Fighter");
        model.addComponent<UnitAnimator>();
        if (setup) setup(*movement);
        fighter.setActive(true);
        return *movement;
    }

    // Runs frames of one physics step each.
    void step(int count = 1) {
        for (int i = 0; i < count; ++i) world.frame(engine::Time::FixedStep);
    }

    // The direction and action events, as InputManager raises them.
    static void direction(glm::vec2 dir, bool doubleTap = false) {
        InputManager::onDirectionInputEvent.raise(dir, doubleTap);
    }
    static void action(const std::string& name, BUTTONSTATE state = BUTTONSTATE::PRESS) {
        InputManager::onInputEvent.raise(name, state);
    }

    static engine::Rigidbody& body(PlayerMovement& movement) { return *movement.rb; }
    static UNITSTATE state(PlayerMovement& movement) { return movement.playerState->currentState; }
    static engine::Animator& animatorOf(PlayerMovement& movement) {
        return *movement.object().find("Model")->getComponent<engine::Animator>();
    }

    // How many times the "FootStep" entry has played.
    int footSteps() const {
        int count = 0;
        for (const engine::PlayRecord& play : audio.history()) count += play.clip == "Step";
        return count;
    }

    engine::testing::TempContent content;
    engine::testing::LogCapture log;
    std::unique_ptr<engine::AudioDevice> device = engine::AudioDevice::open(engine::AudioBackend::Null);
    engine::ProgressStore store{std::make_unique<engine::MemoryBackend>()};
    engine::World world{content.dir()};
    engine::PhysicsWorld physics{world};
    engine::AudioSystem audio{world, *device};
    engine::SceneObject* floor = nullptr;

private:
    void makeAudioPlayer() {
        engine::SceneObject& object = world.createObject("AudioPlayer");
        object.setActive(false);
        object.addComponent<engine::AudioSource>()->playOnAwake = false;
        auto* player = object.addComponent<AudioPlayer>();
        AudioItem footStep;
        footStep.name = "FootStep";
        footStep.clip = {"Step"};
        player->AudioList = {footStep};
        object.setActive(true);
    }
};

}  // namespace game::testing

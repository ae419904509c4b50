#pragma once
// The world the fighter's and the enemies' tests fight in: physics and animation over a private content folder
// (each scene writes its controller and clips there), the game's types, the project's layers and the "Enemy" tag,
// a floor on "Environment", a store in memory, and every log line kept.

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/ProgressStore.h"
#include "game/GameTypes.h"
#include "game/unit/DamageObject.h"
#include "support/TempFolder.h"

#include <string>
#include <vector>

namespace game::testsupport {

constexpr int PlayerLayer = 8;
constexpr int EnemyLayer = 9;
constexpr int DestroyableLayer = 10;
constexpr int EnvironmentLayer = 11;

// An attack record whose hit box reaches 1 unit ahead, 1 unit up, 1 unit wide and high.
inline DamageObject reachingAttack(const std::string& trigger, float damage, float duration) {
    DamageObject d;
    d.animTrigger = trigger;
    d.damage = damage;
    d.duration = duration;
    d.CollSize = 1.0f;
    d.collDistance = 1.0f;
    d.collHeight = 1.0f;
    return d;
}

class FightTestWorld {
public:
    // `folderPrefix` names the content folder, so a folder left behind says which tests made it.
    explicit FightTestWorld(const std::string& folderPrefix) : content(folderPrefix) {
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
    ~FightTestWorld() { engine::log::setSink(previousSink_); }
    FightTestWorld(const FightTestWorld&) = delete;
    FightTestWorld& operator=(const FightTestWorld&) = delete;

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

    engine::testsupport::TempFolder content;
    engine::ProgressStore store{std::make_unique<engine::MemoryBackend>()};
    engine::World world{content.path()};
    engine::PhysicsWorld physics{world};
    engine::AnimationSystem animation{world};
    std::vector<std::string> logged;

private:
    engine::log::Sink previousSink_;
};

}  // namespace game::testsupport

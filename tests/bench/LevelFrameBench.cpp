// The cost of one frame of the real level scene, headless: belt 1 level 1 with the fighter placed, the game
// running (time scale 1) and 20 extra training dummies on the street, as a share of a 60 Hz frame (16.7 ms).
// The world is set up as the runner sets it up, with a null renderer and a null audio device. It also reports
// the heap allocations one frame makes.

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/NullRenderer.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/level/GameMangaer.h"
#include "game/progress/Selections.h"
#include "tests/bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <stdexcept>

namespace {

const std::filesystem::path ContentDir = std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "content";
constexpr double FrameSeconds = 1.0 / 60.0;
constexpr int ExtraDummies = 20;

void BM_LevelFrame(benchmark::State& state) {
    auto audioDevice = engine::AudioDevice::open(engine::AudioBackend::Null);
    engine::NullRenderer renderer;
    engine::World world(ContentDir);
    game::registerAllTypes(world.types());
    engine::PhysicsWorld physics(world);
    engine::UiSystem ui(world);
    world.addSystem(renderer);
    ui.setOverlay(&renderer.overlay());
    engine::AnimationSystem animation(world);
    engine::AudioSystem audio(world, *audioDevice);
    engine::loadProjectSettings(world);
    engine::ProgressStore store{std::make_unique<engine::MemoryBackend>()};
    world.setStore(store);
    store.setInt("ModetoPlay", 0);  // adventure
    store.setFloat("Playerspeedlevel0", 4.0f);

    game::selections::resetAll();
    game::selections::Beltselection::beltNum = 1;
    game::selections::levelselection::levelNumber = 1;
    if (const std::string error = world.scenes().loadNow("01_Game"); !error.empty()) throw std::runtime_error(error);
    world.frame(FrameSeconds);
    if (!world.findWithTag("Player")) {
        state.SkipWithError("the level placed no fighter");
        return;
    }
    const engine::SceneObject& dummy = world.resources().prototype("TrainingDummy");
    for (int i = 0; i < ExtraDummies; ++i) {
        const glm::vec3 spot(-2.0f * static_cast<float>(i), 0.0f, i % 2 ? 2.0f : -2.0f);
        world.instantiate(dummy, spot, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    world.findObjectOfType<game::GameMangaer>()->timeon();
    for (int i = 0; i < 10; ++i) world.frame(FrameSeconds);  // everything started and settled

    const std::uint64_t allocationsBefore = bench::allocationCount();
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) world.frame(FrameSeconds);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["percent_of_60Hz_frame"] = 100.0 * seconds / frames / FrameSeconds;
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::allocationCount() - allocationsBefore) / frames;
    game::selections::resetAll();
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// --- the street fight: the level with the fighter against 10, then 100 active enemies ---
//
// The same level, with the fighter moved to the middle of the street and enemies of every kind standing around
// it within sight, their tactics dealt as a wave deals them (three engage, the others hover). Everything runs as
// in a fight: the enemies' decisions, walking and probes, their attacks' hit boxes on the fighter and its hit
// reactions and knock-downs, the fighter punching back every third of a second, physics and animation. Both
// sides are invulnerable, so nobody dies and the fight stays the same size while it is measured.

#include "engine/core/Time.h"
#include "game/combat/BUTTONSTATE.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/InputManager.h"
#include "game/enemy/EnemyManager.h"

#include <string>

namespace {

constexpr int PunchEveryFrames = 20;

void BM_LevelFightFrame(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    auto audioDevice = engine::AudioDevice::open(engine::AudioBackend::Null);
    engine::NullRenderer renderer;
    engine::World world(ContentDir);
    game::registerAllTypes(world.types());
    engine::PhysicsWorld physics(world);
    engine::UiSystem ui(world);
    world.addSystem(renderer);
    ui.setOverlay(&renderer.overlay());
    engine::AnimationSystem animation(world);
    engine::AudioSystem audio(world, *audioDevice);
    engine::loadProjectSettings(world);
    engine::ProgressStore store{std::make_unique<engine::MemoryBackend>()};
    world.setStore(store);
    store.setInt("ModetoPlay", 0);
    store.setFloat("Playerspeedlevel0", 4.0f);
    game::selections::resetAll();
    game::selections::Beltselection::beltNum = 1;
    game::selections::levelselection::levelNumber = 1;
    game::EnemyManager::clear();
    if (const std::string error = world.scenes().loadNow("01_Game"); !error.empty()) throw std::runtime_error(error);
    world.frame(FrameSeconds);
    engine::SceneObject* fighter = world.findWithTag("Player");
    if (!fighter) {
        state.SkipWithError("the level placed no fighter");
        return;
    }
    fighter->getComponent<game::HealthSystem>()->invulnerable = true;
    fighter->transform().setPosition({-2.0f, 0.0f, 0.0f});  // clear of the practice corner, mid-street

    const char* kinds[] = {"Enemy0", "Enemy1", "Enemy2", "Enemy3", "Enemy4",
                           "Enemy0", "Enemy1", "Enemy2", "Enemy3", "Monster0"};
    for (int i = 0; i < enemies; ++i) {
        // Rows in depth on both sides of the fighter, every one within its sight of 10.
        const float side = i % 2 ? 1.0f : -1.0f;
        const int slot = i / 2;
        const glm::vec3 spot(-2.0f + side * (2.0f + 0.9f * static_cast<float>(slot % 8)), 0.0f,
                             -4.2f + 1.05f * static_cast<float>((slot / 8) % 9));
        engine::SceneObject& enemy =
            world.instantiate(world.resources().prototype(kinds[i % 10]), spot, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        enemy.getComponent<game::HealthSystem>()->invulnerable = true;
    }
    world.findObjectOfType<game::GameMangaer>()->timeon();
    world.frame(FrameSeconds);
    game::EnemyManager::SetEnemyTactics();
    // Seen, walked in and fighting: long enough for every enemy to have attacked and been hit.
    for (int i = 0; i < 600; ++i) {
        if (i % PunchEveryFrames == 0) game::InputManager::onInputEvent.raise("Punch", game::BUTTONSTATE::PRESS);
        world.frame(FrameSeconds);
    }

    const std::uint64_t allocationsBefore = bench::allocationCount();
    const auto begin = std::chrono::steady_clock::now();
    int frame = 0;
    for (auto _ : state) {
        if (++frame % PunchEveryFrames == 0)
            game::InputManager::onInputEvent.raise("Punch", game::BUTTONSTATE::PRESS);
        world.frame(FrameSeconds);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["percent_of_60Hz_frame"] = 100.0 * seconds / frames / FrameSeconds;
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::allocationCount() - allocationsBefore) / frames;
    game::EnemyManager::clear();
    game::selections::resetAll();
}
BENCHMARK(BM_LevelFightFrame)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

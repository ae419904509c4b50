// The cost of one frame of the real level scene, headless: belt 1 level 1 with the fighter placed, the game
// running (time scale 1) and extra training dummies on the street, as a share of a 60 Hz frame (16.7 ms).
// The world is set up as the runner sets it up headless: a null renderer, which draws no overlay, and a null
// audio device. Each case also
// reports the heap allocations one frame makes.
//
// BM_LevelFrame/N        the level as it stands with N dummies (10, 20, 50, 100): the cost should grow in step
//                        with the dummies, not with their square.
// BM_LevelFramePooled    the level with 20 dummies, and every frame spawns and gives back pooled objects: two training
//                        dummies (a body with a collider, as an enemy) and two health packs (an item with
//                        meshes), each given back three frames after it was taken.

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ObjectPool.h"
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

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>

namespace {

constexpr double FrameSeconds = 1.0 / 60.0;
constexpr int PooledLevelDummies = 20;

// The level running with the fighter placed, its modules made in the order the runner makes them.
struct RunningLevel {
    std::unique_ptr<engine::AudioDevice> audioDevice = engine::AudioDevice::open(engine::AudioBackend::Null);
    engine::NullRenderer renderer;
    engine::World world{BRAWLER_CONTENT_DIR};
    std::optional<engine::PhysicsWorld> physics;
    std::optional<engine::UiSystem> ui;
    std::optional<engine::AnimationSystem> animation;
    std::optional<engine::AudioSystem> audio;
    engine::ProgressStore store{std::make_unique<engine::MemoryBackend>()};

    RunningLevel() {
        game::registerAllTypes(world.types());
        physics.emplace(world);
        ui.emplace(world);
        world.attachSystem(renderer);
        animation.emplace(world);
        audio.emplace(world, *audioDevice);
        audio->setRecording(false);  // as in a run: the history is for tests
        engine::loadProjectSettings(world);
        world.setStore(store);
        store.setInt("ModetoPlay", 0);  // adventure
        store.setFloat("Playerspeedlevel0", 4.0f);
        game::selections::resetAll();
        game::selections::Beltselection::beltNum = 1;
        game::selections::levelselection::levelNumber = 1;
    }
    ~RunningLevel() { game::selections::resetAll(); }

    // Loads and starts the level with `dummies` training dummies; the text of what went wrong, or empty.
    std::string start(int dummies) {
        if (std::string error = world.scenes().loadNow("01_Game"); !error.empty()) return error;
        world.frame(FrameSeconds);
        if (!world.findWithTag("Player")) return "the level placed no fighter";
        const engine::SceneObject& dummy = world.resources().prototype("TrainingDummy");
        for (int i = 0; i < dummies; ++i) {
            // Rows of 20 along the street, a row deeper every 20.
            const glm::vec3 spot(-2.0f * static_cast<float>(i % 20), 0.0f,
                                 (i % 2 ? 2.0f : -2.0f) + 0.8f * static_cast<float>(i / 20));
            world.instantiate(dummy, spot, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
        world.findObjectOfType<game::GameMangaer>()->timeon();
        for (int i = 0; i < 10; ++i) world.frame(FrameSeconds);  // everything started and settled
        return {};
    }
};

// Runs the benchmark loop over `frame` and reports the share of a 60 Hz frame and the allocations per frame.
void measureFrames(benchmark::State& state, const std::function<void()>& frame) {
    const std::uint64_t allocationsBefore = bench::allocationCount();
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) frame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["percent_of_60Hz_frame"] = 100.0 * seconds / frames / FrameSeconds;
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::allocationCount() - allocationsBefore) / frames;
}

void BM_LevelFrame(benchmark::State& state) {
    RunningLevel level;
    if (const std::string error = level.start(static_cast<int>(state.range(0))); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    measureFrames(state, [&] { level.world.frame(FrameSeconds); });
}
BENCHMARK(BM_LevelFrame)->Arg(10)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

// Takes `PerFrame` copies a frame from a pool and gives each back `FramesOut` frames later.
template <std::size_t PerFrame, std::size_t FramesOut>
class Spawner {
public:
    Spawner(engine::World& world, const char* prototype, glm::vec3 firstSpot)
        : pool_(world, world.resources().prototype(prototype), PerFrame * (FramesOut + 1)), firstSpot_(firstSpot) {}

    void frame() {
        auto& due = out_[next_];
        for (engine::SceneObject*& copy : due) {
            if (copy) pool_.giveBack(*copy);
            // Spread along the street, away from the fighter, so that nothing is picked up or fought.
            const float step = static_cast<float>(spawned_++ % 12);
            copy = pool_.take(firstSpot_ + glm::vec3(-1.5f * step, 0.0f, spawned_ % 2 ? 1.5f : -1.5f));
        }
        next_ = (next_ + 1) % out_.size();
    }

private:
    engine::ObjectPool pool_;
    glm::vec3 firstSpot_;
    std::array<std::array<engine::SceneObject*, PerFrame>, FramesOut> out_{};
    std::size_t next_ = 0;
    unsigned spawned_ = 0;
};

void BM_LevelFramePooled(benchmark::State& state) {
    RunningLevel level;
    if (const std::string error = level.start(PooledLevelDummies); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    Spawner<2, 3> enemies(level.world, "TrainingDummy", {-42.0f, 0.0f, 0.0f});
    Spawner<2, 3> items(level.world, "PickupHealth", {-42.0f, 0.0f, 3.0f});
    auto frame = [&] {
        enemies.frame();
        items.frame();
        level.world.frame(FrameSeconds);
    };
    for (int i = 0; i < 10; ++i) frame();  // every copy taken and started once
    measureFrames(state, frame);
}
BENCHMARK(BM_LevelFramePooled)->Unit(benchmark::kMicrosecond);

}  // namespace

// --- the street fight: the level with the fighter against 10, then 100 active enemies ---
//
// The same level, with the fighter moved to the middle of the street and enemies of every kind standing around
// it within sight, their tactics dealt as a wave deals them (three engage, the others hover). Everything runs as
// in a fight: the enemies' decisions, walking and probes, their attacks' hit boxes on the fighter and its hit
// reactions and knock-downs, the fighter punching back every third of a second, physics and animation. Both
// sides are invulnerable, the level's own wave enemies too, so nobody dies and the fight stays the same size
// while it is measured. The warm-up and the number of frames measured are fixed: every run measures the same
// frames of the same fight, whatever the machine's speed, so runs compare.

#include "engine/core/Time.h"
#include "game/input/BUTTONSTATE.h"
#include "game/unit/HealthSystem.h"
#include "game/input/InputManager.h"
#include "game/enemy/EnemyManager.h"

#include <string>

namespace {

constexpr int PunchEveryFrames = 20;
constexpr int FightWarmUpFrames = 600;

// Every enemy in the level, those the fight placed and the level's own waves, takes no damage.
void makeEnemiesInvulnerable(engine::World& world) {
    world.forEachWithTag("Enemy", [](engine::SceneObject& enemy) {
        if (auto* health = enemy.getComponent<game::HealthSystem>()) health->invulnerable = true;
    });
}

void BM_LevelFightFrame(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    auto audioDevice = engine::AudioDevice::open(engine::AudioBackend::Null);
    engine::NullRenderer renderer;
    engine::World world{BRAWLER_CONTENT_DIR};
    game::registerAllTypes(world.types());
    engine::PhysicsWorld physics(world);
    engine::UiSystem ui(world);
    world.attachSystem(renderer);
    engine::AnimationSystem animation(world);
    engine::AudioSystem audio(world, *audioDevice);
    audio.setRecording(false);  // as in a run: the history is for tests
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
    makeEnemiesInvulnerable(world);
    world.findObjectOfType<game::GameMangaer>()->timeon();
    world.frame(FrameSeconds);
    game::EnemyManager::SetEnemyTactics();
    // Seen, walked in and fighting: long enough for every enemy to have attacked and been hit.
    for (int i = 0; i < FightWarmUpFrames; ++i) {
        if (i % PunchEveryFrames == 0) game::InputManager::onInputEvent.raise("Punch", game::BUTTONSTATE::PRESS);
        makeEnemiesInvulnerable(world);  // a wave released meanwhile too
        world.frame(FrameSeconds);
    }
    makeEnemiesInvulnerable(world);
    std::size_t enemiesBefore = 0;
    world.forEachWithTag("Enemy", [&](engine::SceneObject&) { ++enemiesBefore; });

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
    std::size_t enemiesAfter = 0;
    world.forEachWithTag("Enemy", [&](engine::SceneObject&) { ++enemiesAfter; });
    if (enemiesAfter != enemiesBefore) state.SkipWithError("enemies joined or left the fight while it was measured");
    game::EnemyManager::clear();
    game::selections::resetAll();
}
// Frames measured: a few seconds of the fight, the same frames in every run.
BENCHMARK(BM_LevelFightFrame)->Arg(10)->Iterations(1200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFightFrame)->Arg(100)->Iterations(240)->Unit(benchmark::kMicrosecond);

}  // namespace

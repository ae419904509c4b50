// The cost of one frame of the real level scene, headless: belt 1 level 1 with the fighter placed, the game
// running (time scale 1) and 20 extra training dummies on the street, as a share of a 60 Hz frame (16.7 ms).
// The world is set up as the runner sets it up, with a null renderer and a null audio device. Each case also
// reports the heap allocations one frame makes.
//
// BM_LevelFrame          the level as it stands.
// BM_LevelFramePooled    the same level, and every frame spawns and gives back pooled objects: two training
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
constexpr int ExtraDummies = 20;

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
        world.addSystem(renderer);
        ui->setOverlay(&renderer.overlay());
        animation.emplace(world);
        audio.emplace(world, *audioDevice);
        engine::loadProjectSettings(world);
        world.setStore(store);
        store.setInt("ModetoPlay", 0);  // adventure
        store.setFloat("Playerspeedlevel0", 4.0f);
        game::selections::resetAll();
        game::selections::Beltselection::beltNum = 1;
        game::selections::levelselection::levelNumber = 1;
    }
    ~RunningLevel() { game::selections::resetAll(); }

    // Loads and starts the level; the text of what went wrong, or empty.
    std::string start() {
        if (std::string error = world.scenes().loadNow("01_Game"); !error.empty()) return error;
        world.frame(FrameSeconds);
        if (!world.findWithTag("Player")) return "the level placed no fighter";
        const engine::SceneObject& dummy = world.resources().prototype("TrainingDummy");
        for (int i = 0; i < ExtraDummies; ++i) {
            const glm::vec3 spot(-2.0f * static_cast<float>(i), 0.0f, i % 2 ? 2.0f : -2.0f);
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
    if (const std::string error = level.start(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    measureFrames(state, [&] { level.world.frame(FrameSeconds); });
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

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
    if (const std::string error = level.start(); !error.empty()) {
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

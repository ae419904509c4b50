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
    world.attachSystem(renderer);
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

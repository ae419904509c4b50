// How many frames a second the software GPU (Mesa's llvmpipe) draws of the real level with every panel up:
// belt 1 level 1 just started, the HUD, and over it the objective, pause, revive, fail and level-complete
// panels all shown at once, each with its full-screen dimming, in a 1280x720 window. The frames are not paced;
// each one is finished on the GPU before the next. The argument is the number of llvmpipe's rendering threads
// (LP_NUM_THREADS, set before the window opens), so the figure is the fill rate at one thread and at four:
//     xvfb-run -a -s "-screen 0 1280x720x24" ./brawler_bench --benchmark_filter=LevelFill
// Without a display the benchmark reports why and is skipped.

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/progress/Selections.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

constexpr double FrameSeconds = 1.0 / 60.0;
constexpr const char* Panels[] = {"/Canvas/ObjectivePanel", "/Canvas/PausePanel", "/Canvas/RevivePanel",
                                  "/Canvas/FailPanel", "/Canvas/CompletePanel"};

void BM_LevelFill(benchmark::State& state) {
    const std::string threads = std::to_string(state.range(0));
    setenv("LP_NUM_THREADS", threads.c_str(), 1);
    std::unique_ptr<engine::Window> window;
    try {
        window = std::make_unique<engine::Window>(engine::WindowSettings{"fill bench", 1280, 720, false, false, {}});
    } catch (const std::runtime_error& e) {
        state.SkipWithError((std::string("no window can be opened here, run under xvfb-run: ") + e.what()).c_str());
        return;
    }
    auto audioDevice = engine::AudioDevice::open(engine::AudioBackend::Null);
    engine::Renderer renderer(*window, BRAWLER_CONTENT_DIR);
    engine::ProgressStore store{std::make_unique<engine::MemoryBackend>()};
    {
        engine::World world{BRAWLER_CONTENT_DIR};
        game::registerAllTypes(world.types());
        engine::PhysicsWorld physics(world);
        engine::UiSystem ui(world);
        world.attachSystem(renderer);
        ui.setOverlay(&renderer.overlay());
        engine::AnimationSystem animation(world);
        engine::AudioSystem audio(world, *audioDevice);
        engine::loadProjectSettings(world);
        world.setStore(store);
        store.setInt("ModetoPlay", 0);  // adventure
        game::selections::resetAll();
        game::selections::Beltselection::beltNum = 1;
        game::selections::levelselection::levelNumber = 1;
        if (const std::string error = world.scenes().loadNow("01_Game"); !error.empty())
            throw std::runtime_error(error);
        for (int i = 0; i < 30; ++i) world.frame(FrameSeconds);  // started and settled, the objective panel up
        for (const char* path : Panels) {
            engine::SceneObject* panel = world.find(path);
            if (!panel) {
                state.SkipWithError((std::string("the level has no ") + path).c_str());
                world.detachSystem(renderer);
                return;
            }
            panel->setActive(true);
        }
        world.frame(FrameSeconds);
        for (auto _ : state) {
            world.frame(FrameSeconds);
            glFinish();  // the frame's pixels themselves, not only handing them to the driver
            window->swap();
        }
        int shown = 0;
        for (const char* path : Panels)
            if (const engine::SceneObject* panel = world.find(path); panel && panel->activeInHierarchy()) ++shown;
        state.counters["panels_up"] = shown;  // all five unless a panel hid itself while measured
        state.counters["overlayTriangles"] = renderer.lastFrame().overlayTriangles;
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        world.detachSystem(renderer);
        game::selections::resetAll();
    }
}
BENCHMARK(BM_LevelFill)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

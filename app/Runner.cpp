#include "app/Runner.h"

#include "app/EngineScriptContext.h"
#include "app/RunClock.h"
#include "app/SaveLocation.h"
#include "app/ScriptRunner.h"
#include "engine/ads/AdNetworks.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ads/AdSettings.h"
#include "engine/ads/SimulatedAdNetworks.h"
#include "engine/core/ContentError.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Window.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceServices.h"
#include "engine/store/ProgressStore.h"
#include "engine/store/SqliteBackend.h"
#include "engine/ui/UiAdOverlay.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <thread>

namespace app {
namespace {

void report(const std::string& line) { std::fprintf(stderr, "brawler: %s\n", line.c_str()); }

// Measures each frame's real duration; when asked to, first sleeps so that frames come 60 a second.
class FramePacer {
public:
    double next(bool sleep) {
        using namespace std::chrono;
        const auto target = last_ + duration_cast<steady_clock::duration>(duration<double>(Runner::HeadlessFrameSeconds));
        if (sleep) std::this_thread::sleep_until(target);
        const auto now = steady_clock::now();
        const double seconds = duration<double>(now - last_).count();
        last_ = now;
        return seconds;
    }

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

}  // namespace

int Runner::run() {
    engine::log::setVerbose(!options_.quiet);
    if (options_.screenshot && options_.headless) {
        report("--screenshot needs a window; leave out --headless (under Xvfb on a machine without a screen)");
        return 2;
    }

    std::optional<ScriptRunner> script;
    if (options_.script) {
        auto loaded = ScriptRunner::loadFile(*options_.script);
        if (!loaded.value) {
            report(loaded.error);
            return 2;
        }
        script.emplace(std::move(*loaded.value));
    }

    if (options_.audioOut) {
        if (const std::string problem = engine::AudioDevice::checkWaveFile(*options_.audioOut); !problem.empty()) {
            report("--audio-out: " + problem);
            return 2;
        }
    }
    const auto backend = options_.audioOut ? engine::AudioBackend::Wave
                         : options_.headless ? engine::AudioBackend::Null
                                             : engine::AudioBackend::Default;
    const auto audioDevice = engine::AudioDevice::open(backend, options_.audioOut);

    // The save, the clock and the device outlive the world, whose last objects may still use them.
    const std::filesystem::path saveDir = options_.saveDir.value_or(defaultSaveDir());
    std::optional<engine::ProgressStore> store;
    try {
        store.emplace(std::make_unique<engine::SqliteBackend>(progressFile(saveDir)));
    } catch (const std::exception& e) {
        report(std::string("cannot open the save: ") + e.what());
        return 1;
    }
    RunClock clock;
    if (options_.clock) clock.set(*options_.clock);
    engine::DesktopDeviceServices device(saveDir, options_.offline);

    // The window and the renderer outlive the world; the world's own systems go before it.
    std::optional<engine::Window> window;
    if (!options_.headless) {
        try {
            engine::WindowSettings settings;
            if (options_.window) {
                settings.width = options_.window->width;
                settings.height = options_.window->height;
            }
            window.emplace(settings);
        } catch (const std::exception& e) {
            report(std::string("cannot open a window: ") + e.what() + " (run with --headless where there is no screen)");
            return 1;
        }
    }
    std::unique_ptr<engine::RenderSystem> renderer;
    if (window)
        renderer = std::make_unique<engine::Renderer>(*window, BRAWLER_DEFAULT_CONTENT_DIR);
    else
        renderer = std::make_unique<engine::NullRenderer>();

    engine::World world(BRAWLER_DEFAULT_CONTENT_DIR);
    game::registerAllTypes(world.types());
    engine::PhysicsWorld physics(world);
    engine::UiSystem ui(world);  // before the renderer, so the overlay is filled before it is drawn
    world.addSystem(*renderer);
    ui.setOverlay(&renderer->overlay());
    engine::AnimationSystem animation(world);
    engine::AudioSystem audio(world, *audioDevice);
    try {
        engine::loadProjectSettings(world);
    } catch (const engine::ContentError& e) {
        report(e.what());
        return 1;
    }

    world.setStore(*store);
    world.setClock(clock);
    world.setDevice(device);
    if (window) window->setBackgroundHandler([&store] { store->flush(); });  // the app may be closed from there

    const bool fixedFrames = options_.headless;
    const std::uint32_t seed = options_.seed.value_or(fixedFrames ? HeadlessSeed : std::random_device{}());
    world.random().reseed(seed);

    std::optional<engine::SimulatedAdNetworks> ads;
    try {
        ads.emplace(options_.ads ? engine::loadAdSettings(*options_.ads) : engine::AdSettings::defaults(), device, seed);
    } catch (const engine::ContentError& e) {
        report(e.what());
        return 2;
    }
    engine::AdNetworks::install(world, *ads);
    struct Uninstall {
        engine::World& world;
        ~Uninstall() { engine::AdNetworks::uninstall(world); }
    } uninstallAds{world};  // the networks go before the world does
    // The ads on screen are user-interface elements, headless too, so scripts press their close controls.
    engine::UiAdOverlay adOverlay(world, {[&ads] { ads->close(); }, [&ads](std::uint64_t id) { ads->click(id); }});
    ads->setOverlay(&adOverlay);
    struct UnsetOverlay {
        engine::SimulatedAdNetworks& networks;
        ~UnsetOverlay() { networks.setOverlay(nullptr); }
    } unsetOverlay{*ads};  // the overlay goes before the networks do

    const std::string firstScene = options_.scene.value_or(world.scenes().buildList().front());
    if (const std::string error = world.scenes().loadNow(firstScene); !error.empty()) {
        report(error);
        return 1;
    }

    EngineScriptContext context(world, clock);
    if (window) {
        context.setScreenshotter([&renderer](const std::filesystem::path& file) -> std::string {
            return renderer->screenshot(file) ? std::string{} : "could not write " + file.string();
        });
    }
    FramePacer pacer;
    int exitCode = 0;
    for (std::int64_t frame = 1; !stopRequested_; ++frame) {
        if (window) {
            window->pumpEvents(world.input());
            if (window->quitRequested()) break;
        }
        // Headless frames are a fixed 1/60 s. A run that writes a wave file is paced in real time, as the wave
        // writer records in real time; a window is paced by its vsync.
        const double measured = pacer.next(!fixedFrames || options_.audioOut.has_value());
        const double seconds = fixedFrames ? HeadlessFrameSeconds : measured;
        world.frame(seconds);
        clock.frameElapsed(seconds);
        bool last = options_.frames && frame >= *options_.frames;
        if (script) {
            const ScriptStatus status = script->step(context);
            if (status == ScriptStatus::Failed) {
                report(script->failureMessage());
                exitCode = 1;
                break;
            }
            if (status == ScriptStatus::Playing) script.reset();  // the player goes on until the window closes
            else if (status != ScriptStatus::Running) last = true;
            else if (last) {
                report(script->name() + " did not finish within " + std::to_string(*options_.frames) + " frames");
                exitCode = 1;
            }
        }
        if (last && options_.screenshot && !renderer->screenshot(*options_.screenshot)) {
            report("could not write the screenshot " + options_.screenshot->string());
            exitCode = 1;
        }
        if (window) window->swap();
        if (last) break;
    }

    world.destroySceneObjects();  // their destroy hooks may still write progress
    if (!store->flush()) {
        report("the progress could not be saved to " + progressFile(saveDir).string());
        return 1;
    }
    return exitCode;
}

}  // namespace app

#include "app/Runner.h"

#include "app/Autoplay.h"
#include "app/ContentLocation.h"
#include "app/ContentReading.h"
#include "app/EngineScriptContext.h"
#include "app/FramePacer.h"
#include "app/Report.h"
#include "app/RunServices.h"
#include "app/SaveLocation.h"
#include "app/StartupMarks.h"
#include "app/VsyncWatch.h"
#include "app/WindowChoice.h"
#include "engine/ads/AdNetworks.h"
#include "engine/ads/AdSettings.h"
#include "engine/ads/SimulatedAdNetworks.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/SqliteBackend.h"
#include "engine/ui/UiAdOverlay.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

namespace app {
namespace {

// The world keeps its systems and destroys them after its objects; the renderer outlives the world.
void addSystems(engine::World& world, RunServices& services) {
    world.addSystem<engine::PhysicsWorld>();
    // The user interface before the renderer, so that the overlay is filled before it is drawn. Headless the null
    // renderer draws nothing, so the interface is not asked to fill an overlay every frame.
    auto& ui = world.addSystem<engine::UiSystem>();
    world.attachSystem(*services.renderer);
    if (services.window) ui.setOverlay(&services.renderer->overlay());
    world.addSystem<engine::AnimationSystem>();
    // Nothing in a run reads the plays' history, and each record would allocate.
    world.addSystem<engine::AudioSystem>(*services.audioDevice).setRecording(false);
}

void useServices(engine::World& world, RunServices& services) {
    world.setStore(*services.store);
    world.setClock(services.clock);
    world.setDevice(*services.device);
    if (services.window) {
        // The app may be closed from the background. A failed flush is logged, and the exit's flush reports it.
        services.window->setBackgroundHandler([&store = *services.store] { static_cast<void>(store.flush()); });
    }
}

// A --scene outside the build list is a wrong command-line value (exit 2), reported once with the names.
std::optional<int> openFirstScene(engine::World& world, const Options& options) {
    const std::vector<std::string>& scenes = world.scenes().buildList();
    if (options.scene && std::find(scenes.begin(), scenes.end(), *options.scene) == scenes.end()) {
        std::string names;
        for (const std::string& name : scenes) names += (names.empty() ? "" : ", ") + name;
        report("--scene: \"" + *options.scene + "\" is not a scene of the game; the scenes are " + names);
        return 2;
    }
    const std::string firstScene = options.scene.value_or(scenes.front());
    if (const std::string error = world.scenes().loadNow(firstScene); !error.empty()) {
        report(error);
        return 1;
    }
    return std::nullopt;
}

// What the frames took, for --verbose: the rate kept, and the busy time that says what rate was possible.
void logPacing(const FramePacer& pacer) {
    if (pacer.frames() < 2) return;
    const double intervals = static_cast<double>(pacer.frames() - 1);
    char line[200];
    std::snprintf(line, sizeof line,
                  "%lld frames in %.3f s (%.2f fps), busy %.2f ms a frame, the longest %.1f ms, %lld stalls over "
                  "0.1 s",
                  static_cast<long long>(pacer.frames()), pacer.pacedSeconds(), intervals / pacer.pacedSeconds(),
                  1000.0 * pacer.busySeconds() / intervals, 1000.0 * pacer.longestSeconds(),
                  static_cast<long long>(pacer.stalls()));
    engine::log::debug(line);
}

// Every this many frames an unpaced run logs, for --verbose, how long its frames have taken so far: the time
// between two marks is the game's own, free of the start, the first scene's load and the exit.
constexpr std::int64_t HeadlessSpeedMarkFrames = 300;

void logHeadlessSpeed(const FramePacer& pacer) {
    char line[120];
    std::snprintf(line, sizeof line, "frame %lld begun after %.6f s of frames", static_cast<long long>(pacer.frames()),
                  pacer.pacedSeconds());
    engine::log::debug(line);
}

}  // namespace

int Runner::run() {
    engine::log::setMinimumLevel(options_.quiet     ? engine::log::Level::Warning
                                 : options_.verbose ? engine::log::Level::Debug
                                                    : engine::log::Level::Info);
    RunServices services;  // declared first: it outlives the world
    if (const std::optional<int> exitCode = openRunServices(options_, services)) return *exitCode;
    engine::log::info("content from " + contentDir().string());
    engine::World world(contentDir());
    game::registerAllTypes(world.types());
    if (const std::optional<int> exitCode = openScreenReadingContent(world, services)) return *exitCode;
    if (const std::optional<int> exitCode = buildWorld(world, services)) return *exitCode;
    markStartup("the first scene loaded");
    return save(world, services, loop(world, services));
}

// The window opens while the content is read. A broken content file stops the start once the window is open,
// before anything is built on the content; a window that cannot open stops it too, once the reading is done
// (and a broken file found meanwhile is said as well).
std::optional<int> Runner::openScreenReadingContent(engine::World& world, RunServices& services) const {
    ContentReading reading(world);
    const std::optional<int> screenExitCode = openScreen(options_, services);
    const std::string contentError = reading.finish();
    if (!contentError.empty()) {
        report(contentError);
        return 1;
    }
    return screenExitCode;
}

std::optional<int> Runner::buildWorld(engine::World& world, RunServices& services) const {
    addSystems(world, services);
    useServices(world, services);
    const std::uint32_t seed = options_.seed.value_or(options_.headless ? HeadlessSeed : std::random_device{}());
    world.random().reseed(seed);
    if (const std::optional<int> exitCode = installAds(world, services, seed)) return exitCode;
    return openFirstScene(world, options_);
}

// The simulated networks, with the settings of --ads, and their ads on screen as user-interface elements,
// headless too, so scripts press their close controls. The world keeps them; the networks keep the overlay.
std::optional<int> Runner::installAds(engine::World& world, RunServices& services, std::uint32_t seed) const {
    std::unique_ptr<engine::SimulatedAdNetworks> ads;
    try {
        ads = std::make_unique<engine::SimulatedAdNetworks>(
            options_.ads ? engine::loadAdSettings(*options_.ads) : engine::AdSettings::defaults(), *services.device,
            seed);
    } catch (const engine::ContentError& e) {
        report(e.what());
        return 2;
    }
    engine::SimulatedAdNetworks& networks = *ads;
    engine::AdNetworks::install(world, std::move(ads));
    // A press is the player's; whatever the networks make of it (a video that may not be closed yet) shows on screen.
    auto close = [&networks] { networks.close(); };
    auto click = [&networks](std::uint64_t id) { networks.click(id); };
    networks.setOverlay(std::make_unique<engine::UiAdOverlay>(world, engine::UiAdOverlay::Controls{close, click}));
    return std::nullopt;
}

int Runner::loop(engine::World& world, RunServices& services) const {
    EngineScriptContext context(world, services.clock);
    // The bot plays through the next frame's input, before the script's own presses of that frame.
    Autoplay autoplay(world);
    context.setAutoplay(&autoplay);
    if (options_.autoplay) autoplay.setEnabled(true);
    if (services.window) {
        context.setScreenshotter([&renderer = *services.renderer](const std::filesystem::path& file) -> std::string {
            return renderer.screenshot(file) ? std::string{} : "could not write " + file.string();
        });
    }
    // Headless frames are a fixed 1/60 s, and so are a window's with --fixed-frames: its game then moves by the
    // frame, not by the wall clock, so a script's frame counts and timeouts mean the same game however long a
    // loaded machine takes to draw a frame. A run that writes a wave file is paced in real time, as the wave
    // writer records in real time; a window is paced by its vsync when that really holds the frames back, and
    // by the pacer's deadlines otherwise.
    const bool fixedFrames = options_.headless || options_.fixedFrames;
    SteadyFrameTimer timer;
    FramePacer pacer(HeadlessFrameSeconds, timer);
    VsyncWatch vsync(services.window && services.window->vsyncAccepted(),
                     services.window ? services.window->refreshSeconds() : 0.0);
    const bool paced = !options_.headless || options_.audioOut.has_value();
    bool savedFullscreen = services.window && services.window->fullscreen();
    int exitCode = 0;
    for (std::int64_t frame = 1; !stopRequested_; ++frame) {
        if (services.window) {
            services.window->pumpEvents(world.input());
            if (services.window->fullscreen() != savedFullscreen) {  // F11 or Alt+Enter
                savedFullscreen = services.window->fullscreen();
                services.store->setInt(window_keys::Fullscreen, savedFullscreen ? 1 : 0);
            }
            if (services.window->quitRequested()) break;
        }
        const bool vsyncPaced = vsync.paces();
        const double measured = pacer.next(paced && !vsyncPaced);
        if (!paced && frame % HeadlessSpeedMarkFrames == 0) logHeadlessSpeed(pacer);
        if (!options_.headless) vsync.frameTook(measured);
        if (vsyncPaced && !vsync.paces())
            engine::log::debug("vsync does not hold the frames back; the runner paces them");
        const double seconds = fixedFrames ? HeadlessFrameSeconds : measured;
        world.frame(seconds);
        services.clock.frameElapsed(seconds);
        if (world.quitRequested()) break;  // the game's own quit control, honoured as closing the window is
        autoplay.step();

        bool last = options_.frames && frame >= *options_.frames;
        const ScriptTurn turn = stepScript(services, context, last);
        if (turn == ScriptTurn::Failed) return 1;
        if (turn == ScriptTurn::Ended) last = true;
        if (turn == ScriptTurn::OutOfFrames) exitCode = 1;
        if (last && options_.screenshot && !services.renderer->screenshot(*options_.screenshot)) {
            report("could not write the screenshot " + options_.screenshot->string());
            exitCode = 1;
        }
        if (services.window) services.window->swap();
        if (frame == 1) {
            if (services.window) {
                markStartup("the first frame shown");
                services.window->openGamepads();  // looking through the input devices waits for the first frame
            }
            // Deferred from the save's opening, so that the start waits for no sync.
            if (services.saveFile) services.saveFile->refreshDeferredGoodCopy();
        }
        if (last) break;
    }
    if (paced) logPacing(pacer);
    return exitCode;
}

Runner::ScriptTurn Runner::stepScript(RunServices& services, ScriptContext& context, bool lastFrame) const {
    if (!services.script) return ScriptTurn::Continue;
    switch (services.script->step(context)) {
    case ScriptStatus::Failed: report(services.script->failureMessage()); return ScriptTurn::Failed;
    case ScriptStatus::Playing:
        services.script.reset();  // the player goes on until the window closes
        return ScriptTurn::Continue;
    case ScriptStatus::Running:
        if (!lastFrame) return ScriptTurn::Continue;
        report(services.script->name() + " did not finish within " + std::to_string(*options_.frames) + " frames");
        return ScriptTurn::OutOfFrames;
    case ScriptStatus::Finished:
    case ScriptStatus::Quit: break;
    }
    return ScriptTurn::Ended;
}

int Runner::save(engine::World& world, RunServices& services, int exitCode) const {
    world.destroySceneObjects();  // their destroy hooks may still write progress
    if (services.window) {
        const glm::ivec2 size = services.window->windowedSize();
        rememberWindow(*services.store, size.x, size.y, services.window->fullscreen());
    }
    if (!services.store->flush()) {
        report("the progress could not be saved to " + progressFile(services.saveDir).string());
        return 1;
    }
    return exitCode;
}

}  // namespace app

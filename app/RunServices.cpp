#include "app/RunServices.h"

#include "app/ContentLocation.h"
#include "app/Report.h"
#include "app/WindowChoice.h"
#include "app/SaveLocation.h"
#include "app/SoftwareRendererThreads.h"
#include "app/StartupMarks.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/store/SqliteBackend.h"

#include <exception>
#include <string>

namespace app {
namespace {

std::optional<int> openScript(const Options& options, RunServices& services) {
    if (!options.script) return std::nullopt;
    auto loaded = ScriptRunner::loadFile(*options.script);
    if (!loaded.value) {
        report(loaded.error);
        return 2;
    }
    services.script.emplace(std::move(*loaded.value));
    return std::nullopt;
}

std::optional<int> openSound(const Options& options, RunServices& services) {
    if (options.audioOut) {
        if (const std::string problem = engine::AudioDevice::checkWaveFile(*options.audioOut); !problem.empty()) {
            report("--audio-out: " + problem);
            return 2;
        }
    }
    const auto backend = options.audioOut   ? engine::AudioBackend::Wave
                         : options.headless ? engine::AudioBackend::Null
                                            : engine::AudioBackend::Default;
    services.audioDevice = engine::AudioDevice::open(backend, options.audioOut);
    markStartup("the sound device opened");
    return std::nullopt;
}

// The software renderer's threads are chosen in the environment before any thread of the start runs (the
// content's reading, the driver's warm-up), since setenv may not run beside another thread's getenv; after the
// sound device, which sets the environment for OpenAL.
std::optional<int> chooseRendererThreads(const Options& options, RunServices&) {
    if (!options.headless) chooseSoftwareRendererThreads();
    return std::nullopt;
}

// The save, the clock and the device services.
std::optional<int> openSave(const Options& options, RunServices& services) {
    services.saveDir = options.saveDir.value_or(defaultSaveDir());
    try {
        // The good copy's refresh waits for the first frame (the runner asks for it then): the start waits
        // for no sync.
        auto backend = std::make_unique<engine::SqliteBackend>(progressFile(services.saveDir),
                                                               engine::SqliteBackend::GoodCopyOnOpen::Defer);
        services.saveFile = backend.get();
        services.store.emplace(std::move(backend));
    } catch (const std::exception& e) {
        report(std::string("cannot open the save: ") + e.what());
        return 1;
    }
    if (options.clock) services.clock.set(*options.clock);
    services.device.emplace(services.saveDir, options.offline);
    markStartup("the save opened");
    return std::nullopt;
}

}  // namespace

std::optional<int> openScreen(const Options& options, RunServices& services) {
    if (!options.headless) {
        services.driverWarmUp.emplace();  // the start's last thread (see GlDriverWarmUp.h)
        try {
            engine::WindowSettings settings = chooseWindow(options, *services.store);
            settings.iconFile = (contentDir() / "icons" / "brawler.bmp").string();
            services.window.emplace(settings);
            services.driverWarmUp->release();  // the window's context holds the driver
            markStartup("the window opened");
        } catch (const std::exception& e) {
            report(std::string("cannot open a window: ") + e.what() +
                   " (run with --headless where there is no screen)");
            return 1;
        }
    }
    if (services.window) {
        services.renderer = std::make_unique<engine::Renderer>(*services.window, contentDir());
        markStartup("the renderer ready");
    } else {
        services.renderer = std::make_unique<engine::NullRenderer>();
    }
    return std::nullopt;
}

std::optional<int> openRunServices(const Options& options, RunServices& services) {
    if (options.screenshot && options.headless) {
        report("--screenshot needs a window; leave out --headless (under Xvfb on a machine without a screen)");
        return 2;
    }
    for (auto open : {openScript, openSound, chooseRendererThreads, openSave})
        if (const std::optional<int> exitCode = open(options, services)) return exitCode;
    return std::nullopt;
}

}  // namespace app

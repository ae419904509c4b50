#pragma once
// What a run opens before it builds its world and keeps until the world has gone, since the world's last
// objects may still use it: the automation script, the sound output, the save, the local clock, the device
// services, the window and the renderer. While SDL sets up the window the OpenGL driver warms up on a thread
// (engine/platform/GlDriverWarmUp.h).

#include "app/Options.h"
#include "app/RunClock.h"
#include "app/ScriptRunner.h"
#include "engine/audio/AudioDevice.h"
#include "engine/platform/DesktopDeviceServices.h"
#include "engine/platform/GlDriverWarmUp.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/ProgressStore.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace engine {
class SqliteBackend;
}  // namespace engine

namespace app {

struct RunServices {
    std::optional<ScriptRunner> script;
    std::unique_ptr<engine::AudioDevice> audioDevice;
    std::optional<engine::GlDriverWarmUp> driverWarmUp;  // while the window opens, not headless
    std::filesystem::path saveDir;
    std::optional<engine::ProgressStore> store;
    engine::SqliteBackend* saveFile = nullptr;  // the store's backend, which the store owns
    RunClock clock;
    std::optional<engine::DesktopDeviceServices> device;
    std::optional<engine::Window> window;  // none headless
    std::unique_ptr<engine::RenderSystem> renderer;
};

// Opens what the options ask for, in the order above, up to the device services. When something cannot be
// opened it reports why and gives the run's exit code: 2 for a bad command line or script file, 1 when the
// game cannot start.
[[nodiscard]] std::optional<int> openRunServices(const Options& options, RunServices& services);

// Then the window and the renderer (headless, the null renderer alone), the same way. Apart from the services
// opened before, it touches no state of the game's, so the content can be read meanwhile (ContentReading.h).
[[nodiscard]] std::optional<int> openScreen(const Options& options, RunServices& services);

}  // namespace app

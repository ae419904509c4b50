#pragma once
// One run of the game: opens the services the options ask for, builds the world on them and opens the first
// scene, runs the frame loop (with an automation script when given) and saves on the way out.
//
// Exit codes: 0 success; 1 the game could not start (broken content, unusable save folder), a script failed,
// or the progress could not be saved; 2 a bad command line or script file.

#include "app/Options.h"

#include <atomic>
#include <cstdint>
#include <optional>

namespace engine {
class World;
}  // namespace engine

namespace app {

class ScriptContext;
struct RunServices;

class Runner {
public:
    explicit Runner(Options options) : options_(std::move(options)) {}
    int run();

    // Asks a running loop to end after its current frame (signals, the window's close button).
    static void requestStop() { stopRequested_ = true; }

    static constexpr double HeadlessFrameSeconds = 1.0 / 60.0;
    static constexpr std::uint32_t HeadlessSeed = 1;

private:
    // What one step of the script means for the frame loop.
    enum class ScriptTurn { Continue, Ended, Failed, OutOfFrames };

    // Each step that can stop the run gives its exit code when it does, nothing when the run goes on.
    [[nodiscard]] std::optional<int> openScreenReadingContent(engine::World& world, RunServices& services) const;
    [[nodiscard]] std::optional<int> buildWorld(engine::World& world, RunServices& services) const;
    [[nodiscard]] std::optional<int> installAds(engine::World& world, RunServices& services, std::uint32_t seed) const;
    [[nodiscard]] int loop(engine::World& world, RunServices& services) const;
    [[nodiscard]] ScriptTurn stepScript(RunServices& services, ScriptContext& context, bool lastFrame) const;
    // The run's exit code once the progress is saved; 1 when it could not be.
    [[nodiscard]] int save(engine::World& world, RunServices& services, int exitCode) const;

    Options options_;
    static inline std::atomic<bool> stopRequested_{false};
};

}  // namespace app

// A whole headless run, as `brawler --headless --frames N --autoplay --script tools/street.script` makes it: the
// start-up (content check, the world and its systems), the street level started as the menu starts it, its
// fight played by the bot through the player's controls for N frames of 1/60 s, and the save on the way out.
//
// BM_HeadlessLevelRun/N   times_real_time: the game time the run covers over the wall time it took (a run of
//                         600 frames in 0.1 s is 100x real time).

#include "app/Options.h"
#include "app/Runner.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

constexpr double FrameSeconds = 1.0 / 60.0;

void BM_HeadlessLevelRun(benchmark::State& state) {
    const std::filesystem::path sourceDir = std::filesystem::path(BRAWLER_CONTENT_DIR).parent_path();
    const std::filesystem::path saveDir =
        std::filesystem::temp_directory_path() / ("brawler-bench-run-" + std::to_string(::getpid()));
    app::Options options;
    options.headless = true;
    options.frames = state.range(0);
    options.script = sourceDir / "tools" / "street.script";
    options.autoplay = true;
    options.quiet = true;
    options.saveDir = saveDir;

    double seconds = 0.0;
    for (auto _ : state) {
        std::error_code ignored;
        std::filesystem::remove_all(saveDir, ignored);  // every run starts from a fresh save, as the first does
        const auto begin = std::chrono::steady_clock::now();
        const int exitCode = app::Runner(options).run();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        if (exitCode != 0) {
            state.SkipWithError(("the run ended with exit code " + std::to_string(exitCode)).c_str());
            break;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(saveDir, ignored);
    const double gameSeconds = static_cast<double>(state.range(0)) * FrameSeconds * static_cast<double>(state.iterations());
    if (seconds > 0.0) state.counters["times_real_time"] = gameSeconds / seconds;
}
// 1000 frames: the street's fight from the objective panel to its last enemies, before the level is won.
BENCHMARK(BM_HeadlessLevelRun)->Arg(1000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

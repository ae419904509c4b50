// The cost of one save flush on the real disk: the progress store over its SQLite file in a fresh folder, a
// handful of keys changed (what a level's end or a purchase writes), then flushed: the commit and the refresh
// of the good copy beside it. Reports the syncs one flush makes, which are most of its time.

#include "engine/store/ProgressStore.h"
#include "engine/store/SqliteBackend.h"
#include "tests/bench/SyncCounter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

constexpr int ChangedKeys = 8;

void BM_SaveFlush(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("brawler-flush-bench-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    {
        engine::ProgressStore store(std::make_unique<engine::SqliteBackend>(folder / "progress.db"));
        for (int key = 0; key < 200; ++key) store.setInt("Key" + std::to_string(key), key);  // a grown save
        if (!store.flush()) {
            state.SkipWithError("the first flush failed");
            return;
        }
        std::int32_t value = 0;
        const bench::SyncCount before = bench::syncCount();
        for (auto _ : state) {
            ++value;
            state.PauseTiming();
            for (int key = 0; key < ChangedKeys; ++key) store.setInt("Key" + std::to_string(key), value);
            state.ResumeTiming();
            if (!store.flush()) {
                state.SkipWithError("a flush failed");
                break;
            }
        }
        const bench::SyncCount after = bench::syncCount();
        const auto flushes = static_cast<double>(state.iterations());
        state.counters["fdatasyncs"] = static_cast<double>(after.fdatasyncs - before.fdatasyncs) / flushes;
        state.counters["fsyncs"] = static_cast<double>(after.fsyncs - before.fsyncs) / flushes;
        state.counters["syncs"] =
            static_cast<double>(after.fdatasyncs - before.fdatasyncs + after.fsyncs - before.fsyncs) / flushes;
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_SaveFlush)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

/*
 * Checks how a window's size and fullscreen state are picked from options, saved values and
 * defaults, and how they are saved. The table test gives each case fresh options and a fresh
 * in-memory store, runs chooseWindow on them, then compares the settings and the captured
 * warnings. Cases fill the store through rememberWindow, or key by key to plant bad values.
 */
#include "app/WindowChoice.h"

#include "engine/core/Log.h"
#include "engine/core/MemoryStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace app {
namespace {

struct Opened {
    int width, height;
    bool fullscreen;
};

TEST(WindowChoiceTest, TheCommandLineWinsOverTheSaveWhichWinsOverTheDefault) {
    struct Case {
        const char* name;
        std::function<void(Options&)> flags;
        std::function<void(engine::KeyValueStore&)> saved;
        Opened expected;
        std::string warning;  // a fragment of the warning logged, or empty for none
    };
    const auto noFlags = [](Options&) {};
    const auto nothingSaved = [](engine::KeyValueStore&) {};
    const auto savedFullscreen1024 = [](engine::KeyValueStore& s) { rememberWindow(s, 1024, 600, true); };
    // Size and fullscreen do not follow the same path: --window also drops the saved fullscreen,
    // while --fullscreen alone keeps the saved 900x700.
    const Case cases[] = {
        {"nothing: 1280x720 in a window", noFlags, nothingSaved, {1280, 720, false}, ""},
        {"the save", noFlags, savedFullscreen1024, {1024, 600, true}, ""},
        {"--window over the save, in a window", [](Options& o) { o.window = WindowSize{800, 600}; },
         savedFullscreen1024, {800, 600, false}, ""},
        {"--fullscreen over a saved window", [](Options& o) { o.fullscreen = true; },
         [](engine::KeyValueStore& s) { rememberWindow(s, 900, 700, false); }, {900, 700, true}, ""},
        {"a damaged saved width", noFlags,
         [](engine::KeyValueStore& s) {
             // One bad dimension discards the pair: the height of 600 is not kept, and the result
             // is 1280x720.
             s.setInt(window_keys::Width, 5);
             s.setInt(window_keys::Height, 600);
         },
         {1280, 720, false}, "WindowWidth"},
        {"a saved fullscreen of the wrong type", noFlags,
         [](engine::KeyValueStore& s) { s.setString(window_keys::Fullscreen, "yes"); }, {1280, 720, false},
         "Fullscreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> warnings;
        // The sink holds a reference to this pass's warnings, so it must be replaced before they
        // go out of scope.
        const auto previous = engine::log::setSink([&](engine::log::Level level, std::string_view line) {
            if (level >= engine::log::Level::Warning) warnings.emplace_back(line);
        });
        Options options;
        c.flags(options);
        engine::MemoryStore store;
        c.saved(store);
        const engine::WindowSettings settings = chooseWindow(options, store);
        // Restored ahead of the checks, because a failing ASSERT below returns from the test at
        // once.
        engine::log::setSink(previous);
        EXPECT_EQ(settings.width, c.expected.width);
        EXPECT_EQ(settings.height, c.expected.height);
        EXPECT_EQ(settings.fullscreen, c.expected.fullscreen);
        if (c.warning.empty()) {
            EXPECT_TRUE(warnings.empty()) << warnings.front();
        } else {
            // Must stop here on a mismatch, since front() on an empty vector is undefined.
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings.front().find(c.warning), std::string::npos) << warnings.front();
        }
    }
}

TEST(WindowChoiceTest, RemembersTheSizeOnlyWhenItIsOne) {
    engine::MemoryStore store;
    rememberWindow(store, 1000, 640, false);
    // The flag is still stored although the size is skipped, hence Fullscreen reads 1 below.
    rememberWindow(store, 0, 0, true);  // a window that never reported its size keeps the last one
    EXPECT_EQ(store.getInt(window_keys::Width), 1000);
    EXPECT_EQ(store.getInt(window_keys::Height), 640);
    EXPECT_EQ(store.getInt(window_keys::Fullscreen), 1);
}

}  // namespace
}  // namespace app

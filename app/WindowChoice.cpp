#include "app/WindowChoice.h"

#include "engine/core/Log.h"

#include <optional>
#include <string>

namespace app {
namespace {

// A saved int within [lowest, highest]; nothing when there is none, and a warning when it is out of range.
std::optional<int> savedInt(const engine::KeyValueStore& store, std::string_view key, int lowest, int highest) {
    const auto value = store.find(key);
    if (!value) return std::nullopt;
    const auto* number = std::get_if<std::int32_t>(&*value);
    if (number && *number >= lowest && *number <= highest) return *number;
    engine::log::warning("the save's " + std::string(key) + " is not a whole number from " + std::to_string(lowest) +
                         " to " + std::to_string(highest) + "; the window opens as by default");
    return std::nullopt;
}

}  // namespace

engine::WindowSettings chooseWindow(const Options& options, const engine::KeyValueStore& store) {
    engine::WindowSettings settings;
    if (options.window) {
        settings.width = options.window->width;
        settings.height = options.window->height;
    } else {
        const auto width = savedInt(store, window_keys::Width, MinWindowSide, MaxWindowSide);
        const auto height = savedInt(store, window_keys::Height, MinWindowSide, MaxWindowSide);
        if (width && height) {
            settings.width = *width;
            settings.height = *height;
        }
    }
    if (options.fullscreen) {
        settings.fullscreen = true;
    } else if (const auto saved = savedInt(store, window_keys::Fullscreen, 0, 1); saved && !options.window) {
        // --window alone asks for a window of that size, so a remembered fullscreen gives way to it.
        settings.fullscreen = *saved == 1;
    }
    return settings;
}

void rememberWindow(engine::KeyValueStore& store, int width, int height, bool fullscreen) {
    if (width >= MinWindowSide && width <= MaxWindowSide && height >= MinWindowSide && height <= MaxWindowSide) {
        store.setInt(window_keys::Width, width);
        store.setInt(window_keys::Height, height);
    }
    store.setInt(window_keys::Fullscreen, fullscreen ? 1 : 0);
}

}  // namespace app

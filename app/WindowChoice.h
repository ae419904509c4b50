#pragma once
// The window a run opens: the command line's --window and --fullscreen, else what the save remembers from the
// last run, else 1280x720 in a window. What the player then chooses (a resize, F11 or Alt+Enter) is written
// back to the save under the keys below, so the next run opens the same way.

#include "app/Options.h"
#include "engine/core/KeyValueStore.h"
#include "engine/platform/Window.h"

#include <string_view>

namespace app::window_keys {
inline constexpr std::string_view Width = "WindowWidth";
inline constexpr std::string_view Height = "WindowHeight";
inline constexpr std::string_view Fullscreen = "Fullscreen";  // 1 fullscreen, 0 a window
}  // namespace app::window_keys

namespace app {

// The settings to open the window with. A flag on the command line wins over the save; a saved value out of
// range (a damaged save) is logged as a warning naming the key and the value, and the default is used.
engine::WindowSettings chooseWindow(const Options& options, const engine::KeyValueStore& store);

// Writes the window's size (when not fullscreen) and fullscreen state to the save.
void rememberWindow(engine::KeyValueStore& store, int width, int height, bool fullscreen);

}  // namespace app

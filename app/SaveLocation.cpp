/*
 * Picks the default save folder from the environment, without creating it.
 */
#include "app/SaveLocation.h"

#include <cstdlib>

namespace app {

std::filesystem::path defaultSaveDir() {
    // An empty or relative value is skipped: XDG_DATA_HOME=data falls through to HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "brawler";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::filesystem::path(home) / ".local" / "share" / "brawler";
    return std::filesystem::current_path() / "save";
}

}  // namespace app

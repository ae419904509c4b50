#pragma once
// Where the player's data lives when no --save-dir is given: the user's data folder.

#include <filesystem>

namespace app {

// $XDG_DATA_HOME/brawler, else ~/.local/share/brawler; the current folder's "save" when neither is known.
std::filesystem::path defaultSaveDir();

// The progress store's database file inside a save folder.
inline std::filesystem::path progressFile(const std::filesystem::path& saveDir) { return saveDir / "progress.db"; }

}  // namespace app

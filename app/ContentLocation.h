#pragma once
// Where the game's content is: beside an installed binary, in ../share/brawler/content (the layout `make
// install` writes under its prefix), else the source tree's content folder the build was configured with, so
// that a binary in the build tree runs on the content being edited.

#include <filesystem>

namespace app {

// The content folder for the binary at `executable` (the running one when empty); `buildTreeContent` is the
// fallback.
std::filesystem::path findContentDir(const std::filesystem::path& executable,
                                     const std::filesystem::path& buildTreeContent);

// The content folder of this run.
const std::filesystem::path& contentDir();

}  // namespace app

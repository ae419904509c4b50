#pragma once
// Where the user interface's font is: the copy in the content folder (<content>/fonts/DejaVuSans.ttf) when
// the build has one, else the system's DejaVu Sans from the fonts-dejavu-core package.

#include <filesystem>

namespace engine {

// The first of the two places that holds the file; the content path when neither does (so the error that
// follows names the file the content should have).
std::filesystem::path defaultFontPath(const std::filesystem::path& contentDir);

}  // namespace engine

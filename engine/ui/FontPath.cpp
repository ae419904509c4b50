/*
 * Probes two font locations on disk; the error_code overload makes a failed check count as "no
 * file" instead of throwing.
 */
#include "engine/ui/FontPath.h"

namespace engine {

std::filesystem::path defaultFontPath(const std::filesystem::path& contentDir) {
    const std::filesystem::path bundled = contentDir / "fonts" / "DejaVuSans.ttf";
    const std::filesystem::path system = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::error_code error;
    // An empty folder would give a path relative to the working directory, so it is not probed.
    if (!contentDir.empty() && std::filesystem::is_regular_file(bundled, error)) return bundled;
    if (std::filesystem::is_regular_file(system, error)) return system;
    return bundled;
}

}  // namespace engine

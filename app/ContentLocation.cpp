/*
 * Looks for installed content relative to the binary first and falls back to the build tree's
 * folder; the answer is worked out once and kept.
 */
#include "app/ContentLocation.h"

#include <system_error>

namespace app {

std::filesystem::path findContentDir(const std::filesystem::path& executable,
                                     const std::filesystem::path& buildTreeContent) {
    std::error_code error;
    std::filesystem::path binary = executable;
    if (binary.empty()) binary = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && !binary.empty()) {
        // For /usr/bin/game this is /usr/bin/../share/brawler/content, which is taken only if it
        // holds project.json and is then shortened to /usr/share/brawler/content.
        const std::filesystem::path installed = binary.parent_path() / ".." / "share" / "brawler" / "content";
        if (std::filesystem::is_regular_file(installed / "project.json", error))
            return std::filesystem::weakly_canonical(installed, error);
    }
    return buildTreeContent;
}

const std::filesystem::path& contentDir() {
    static const std::filesystem::path dir = findContentDir({}, BRAWLER_DEFAULT_CONTENT_DIR);
    return dir;
}

}  // namespace app

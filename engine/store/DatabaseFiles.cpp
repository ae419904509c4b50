#include "engine/store/DatabaseFiles.h"

#include <array>
#include <stdexcept>
#include <string>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace engine {
namespace fs = std::filesystem;

namespace {

fs::path withSuffix(const fs::path& path, const std::string& suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

}  // namespace

bool pathExists(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

std::string utf8Path(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string quotedPath(const fs::path& path) {
    std::string quoted = "'";
    quoted += utf8Path(path);
    quoted += '\'';
    return quoted;
}

fs::path walPathOf(const fs::path& database) { return withSuffix(database, "-wal"); }

fs::path shmPathOf(const fs::path& database) { return withSuffix(database, "-shm"); }

fs::path moveDatabaseAside(const fs::path& database) {
    fs::path target;
    for (int n = 1;; ++n) {
        target = withSuffix(database, ".broken-" + std::to_string(n));
        if (!pathExists(target) && !pathExists(walPathOf(target)) && !pathExists(shmPathOf(target))) break;
    }
    // The -wal holds committed pages not yet in the main file, so it moves with it; the -shm only mirrors them
    // but SQLite would trust a stale one beside a different file.
    const std::array<std::pair<fs::path, fs::path>, 3> moves{{{database, target},
                                                              {walPathOf(database), walPathOf(target)},
                                                              {shmPathOf(database), shmPathOf(target)}}};
    for (const auto& [from, to] : moves) {
        if (!pathExists(from)) continue;
        std::error_code error;
        fs::rename(from, to, error);
        if (error) {
            throw std::runtime_error("cannot move " + from.string() + " aside to " + to.string() + ": " +
                                     error.message());
        }
    }
    return target;
}

void syncDirectory(const fs::path& directory) {
#if defined(__unix__) || defined(__APPLE__)
    const int descriptor = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
#else
    (void)directory;
#endif
}

}  // namespace engine

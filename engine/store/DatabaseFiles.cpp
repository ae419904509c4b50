#include "engine/store/DatabaseFiles.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <signal.h>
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

long currentProcessId() {
#if defined(__unix__) || defined(__APPLE__)
    return static_cast<long>(::getpid());
#else
    return 0;
#endif
}

// False only when the process is certainly gone; where that cannot be asked, every process counts as running.
bool processRuns(long processId) {
#if defined(__unix__) || defined(__APPLE__)
    if (processId <= 0) return true;
    return ::kill(static_cast<pid_t>(processId), 0) == 0 || errno == EPERM;
#else
    (void)processId;
    return true;
#endif
}

// The process id in a name "<base>-<id>-<n>..." made by createUniqueFile, or nothing for any other name.
std::optional<long> creatorOf(const std::string& name, const std::string& base) {
    if (name.size() <= base.size() + 1 || name.compare(0, base.size(), base) != 0 || name[base.size()] != '-') {
        return std::nullopt;
    }
    const char* first = name.data() + base.size() + 1;
    const char* last = name.data() + name.size();
    long processId = 0;
    const auto [end, error] = std::from_chars(first, last, processId);
    if (error != std::errc() || end == first || end == last || *end != '-') return std::nullopt;
    return processId;
}

}  // namespace

fs::path createUniqueFile(const fs::path& base, std::error_code& error) {
    static std::atomic<unsigned> counter{0};
    const std::string prefix = "-" + std::to_string(currentProcessId()) + "-";
    // A name can only be taken by a file of a dead process that had the same id; a few tries get past those.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = withSuffix(base, prefix + std::to_string(counter++));
        // "x": the file must not exist yet (O_EXCL), so no two creators ever get the same one.
        if (std::FILE* file = std::fopen(candidate.c_str(), "wbx")) {
            std::fclose(file);
            error.clear();
            return candidate;
        }
        if (errno != EEXIST) {
            error = std::error_code(errno, std::generic_category());
            return {};
        }
    }
    error = std::make_error_code(std::errc::file_exists);
    return {};
}

void removeAbandonedFiles(const fs::path& base) {
    const fs::path folder = base.parent_path().empty() ? fs::path(".") : base.parent_path();
    const std::string baseName = base.filename().string();
    std::vector<fs::path> abandoned;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        const std::optional<long> creator = creatorOf(name, baseName);
        const bool earlierVersion = name == baseName || name == baseName + "-journal" || name == baseName + "-wal" ||
                                    name == baseName + "-shm";
        if (earlierVersion || (creator && !processRuns(*creator))) abandoned.push_back(entry->path());
    }
    for (const fs::path& file : abandoned) fs::remove(file, error);
}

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

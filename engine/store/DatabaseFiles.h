#pragma once
// File operations on an SQLite database seen as what it is on disk: the main file plus its -wal and -shm
// companions, which must always move together.

#include <filesystem>
#include <string>
#include <system_error>

namespace engine {

// The path as UTF-8, which is what SQLite expects on every platform.
[[nodiscard]] std::string utf8Path(const std::filesystem::path& path);
// The path in quotes for log lines, so that one with spaces still reads as one name.
[[nodiscard]] std::string quotedPath(const std::filesystem::path& path);

// True when anything, even a dangling link, is at `path`; errors count as nothing there.
[[nodiscard]] bool pathExists(const std::filesystem::path& path);

// The database's write-ahead log and shared-memory index, beside it.
[[nodiscard]] std::filesystem::path walPathOf(const std::filesystem::path& database);
[[nodiscard]] std::filesystem::path shmPathOf(const std::filesystem::path& database);

// Renames the database (and its -wal and -shm files when present) to "<name>.broken-<n>" with the lowest n
// free for all three, so a damaged file is kept for inspection and never overwritten. Returns the new name of
// the main file. Throws std::runtime_error naming the file when a rename fails.
[[nodiscard]] std::filesystem::path moveDatabaseAside(const std::filesystem::path& database);

// Creates a new empty file named "<base>-<process id>-<n>" that did not exist before (created exclusively), so
// two game instances on one save folder, or two stores in one process, never share a temporary file. Returns
// its path; on failure returns an empty path with the reason in `error`.
[[nodiscard]] std::filesystem::path createUniqueFile(const std::filesystem::path& base, std::error_code& error);

// Removes what createUniqueFile(base) files left behind by processes that no longer run (with their SQLite
// -journal, -wal and -shm companions), and "<base>" itself as earlier versions named it. A running process's
// files are never touched.
void removeAbandonedFiles(const std::filesystem::path& base);

// Makes a rename inside `directory` survive a power loss (a no-op where the platform has no such call).
void syncDirectory(const std::filesystem::path& directory);

}  // namespace engine

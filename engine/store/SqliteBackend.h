#pragma once
// The progress store's database file, over SQLite in WAL mode.
//
// Opening checks the file's integrity. A file that cannot be opened or fails the check is moved aside
// (renamed with a ".broken-<n>" suffix, with a log line) and the store continues from the last good copy,
// a second database beside it refreshed after every successful commit. Without a good copy it starts empty.

#include "engine/store/ProgressStore.h"

#include <filesystem>
#include <string>

struct sqlite3;

namespace engine {

class SqliteBackend final : public StoreBackend {
public:
    // Opens (or creates) the database at `path`, recovering as described above. Never throws for a damaged
    // file; throws std::runtime_error only when not even a fresh database can be created at `path`.
    explicit SqliteBackend(std::filesystem::path path);
    ~SqliteBackend() override;
    SqliteBackend(const SqliteBackend&) = delete;
    SqliteBackend& operator=(const SqliteBackend&) = delete;

    std::vector<StoreEntry> loadAll() override;
    bool commit(const std::vector<StoreEntry>& changed) override;

    const std::filesystem::path& path() const { return path_; }
    // The last good copy kept beside the database.
    std::filesystem::path goodCopyPath() const;
    // How the file was found on opening, for the log and for tests.
    enum class OpenOutcome { Opened, Created, RecoveredFromGoodCopy, StartedEmptyAfterDamage };
    OpenOutcome openOutcome() const { return outcome_; }

private:
    // Creates an empty store at the path; throws std::runtime_error when even that fails.
    void createFresh();
    // Puts a copy of the good copy at the path and opens it; false (with the reason) when the copy is unusable.
    bool restoreGoodCopy(std::string& problem);
    // Replaces the good copy with the current database, never leaving it half-written; false when it failed.
    bool refreshGoodCopy();

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    OpenOutcome outcome_ = OpenOutcome::Opened;
};

}  // namespace engine

#pragma once
// The progress store's database file, over SQLite in WAL mode.
//
// Opening checks the file's integrity. A file proven damaged (not a database, failing the check, holding other
// tables) is moved aside (renamed with a ".broken-<n>" suffix, with a log line) and the store continues from
// the last good copy, a second database beside it refreshed after every successful commit. Without a good copy
// it starts empty. A file that cannot be used for any other reason (a full or failing disk, a lock another
// program holds, a folder or file the game may not write) is never moved: opening throws with the reason.

#include "engine/store/OpenCheckedDatabase.h"
#include "engine/store/ProgressStore.h"

#include <filesystem>
#include <string>

struct sqlite3;

namespace engine {

class SqliteBackend final : public StoreBackend {
public:
    // When the good copy is refreshed after a clean open: at once, or when refreshDeferredGoodCopy() is called
    // (a game calls it once its first frame is on screen, so the start waits for no sync), or at the first
    // commit, or on closing, whichever comes first.
    enum class GoodCopyOnOpen { Refresh, Defer };

    // Opens (or creates) the database at `path`, recovering as described above. Never throws for a damaged
    // file; throws std::runtime_error, leaving every file as it was, when the save cannot be used right now
    // (see above), and when not even a fresh database can be created at `path`.
    explicit SqliteBackend(std::filesystem::path path, GoodCopyOnOpen onOpen = GoodCopyOnOpen::Refresh);
    ~SqliteBackend() override;
    SqliteBackend(const SqliteBackend&) = delete;
    SqliteBackend& operator=(const SqliteBackend&) = delete;

    [[nodiscard]] std::vector<StoreEntry> loadAll() override;
    [[nodiscard]] bool commit(const std::vector<StoreEntry>& changed) override;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    // The last good copy kept beside the database.
    [[nodiscard]] std::filesystem::path goodCopyPath() const;
    // Refreshes the good copy if a deferred refresh is still due (see GoodCopyOnOpen); false when it failed.
    bool refreshDeferredGoodCopy();  // logs its own failure, so callers may ignore the result
    // How the file was found on opening, for the log and for tests.
    enum class OpenOutcome { Opened, Created, RecoveredFromGoodCopy, StartedEmptyAfterDamage };
    [[nodiscard]] OpenOutcome openOutcome() const { return outcome_; }

private:
    // Throws std::runtime_error saying "the save folder is not writable" when no file can be created beside the
    // database: SQLite needs its -wal and -shm there, and the good copy is published by a rename.
    void requireWritableFolder() const;
    // Creates an empty store at the path; throws std::runtime_error when even that fails.
    void createFresh();
    // Puts a copy of the good copy at the path and opens it; false (with the reason) when the good copy is
    // damaged. Throws std::runtime_error, leaving the good copy as it is, when it could not be tried.
    [[nodiscard]] bool restoreGoodCopy(OpenProblem& problem);
    // Replaces the good copy with the current database, never leaving it half-written; false when it failed.
    // A failure is logged here and the previous copy stays, so callers may go on without looking.
    bool refreshGoodCopy();

    // The temporary files of this store (good copies being written) are named after it, one per writer.
    [[nodiscard]] std::filesystem::path temporaryBase() const;

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    OpenOutcome outcome_ = OpenOutcome::Opened;
    bool saveExisted_ = false;       // some file of the save was there before opening
    bool emptyStartLogged_ = false;  // a start from empty progress has already been logged
    bool goodCopyDue_ = false;       // a refresh after opening was deferred and has not happened yet

};

}  // namespace engine

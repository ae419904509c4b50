#include "engine/store/SqliteBackend.h"

#include "engine/core/Log.h"
#include "engine/store/DatabaseFiles.h"
#include "engine/store/OpenCheckedDatabase.h"
#include "engine/store/SqliteStatement.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <type_traits>
#include <utility>

namespace engine {
namespace fs = std::filesystem;

namespace {

// The type column's codes; they are part of the file format, so never renumber them.
enum class TypeCode : std::int64_t { Int = 0, Float = 1, String = 2 };

const char* storageClassName(int storageClass) {
    switch (storageClass) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a real";
    case SQLITE_TEXT: return "text";
    case SQLITE_BLOB: return "a blob";
    default: return "null";
    }
}

// What every refusal to open adds: the files stay exactly as they were found.
const std::string leftAsItIs = "the save was left as it is";

void removeDatabase(const fs::path& database) {
    std::error_code ignored;
    fs::remove(database, ignored);
    fs::remove(walPathOf(database), ignored);
    fs::remove(shmPathOf(database), ignored);
    fs::path journal = database;
    journal += "-journal";
    fs::remove(journal, ignored);
}

std::optional<StoreValue> decodeValue(const SqliteStatement& row) {
    if (row.columnType(1) != SQLITE_INTEGER) return std::nullopt;
    const int storageClass = row.columnType(2);
    switch (static_cast<TypeCode>(row.columnInt(1))) {
    case TypeCode::Int: {
        if (storageClass != SQLITE_INTEGER) return std::nullopt;
        const std::int64_t value = row.columnInt(2);
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(value);
    }
    case TypeCode::Float: {
        if (storageClass != SQLITE_FLOAT) return std::nullopt;
        const double value = row.columnDouble(2);
        // Narrowing a finite double beyond the float range is undefined behaviour.
        if (std::isfinite(value) && std::fabs(value) > static_cast<double>(FLT_MAX)) return std::nullopt;
        return static_cast<float>(value);
    }
    case TypeCode::String:
        if (storageClass != SQLITE_TEXT) return std::nullopt;
        return row.columnText(2);
    }
    return std::nullopt;
}

bool bindEntry(SqliteStatement& insert, const StoreEntry& entry) {
    if (!insert.bindText(1, entry.key)) return false;
    return std::visit(
        [&insert](const auto& value) {
            using Type = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Type, std::int32_t>) {
                return insert.bindInt(2, static_cast<std::int64_t>(TypeCode::Int)) && insert.bindInt(3, value);
            } else if constexpr (std::is_same_v<Type, float>) {
                // float -> double is exact, and so is the way back, so every float round-trips bit for bit.
                return insert.bindInt(2, static_cast<std::int64_t>(TypeCode::Float)) &&
                       insert.bindDouble(3, static_cast<double>(value));
            } else {
                return insert.bindInt(2, static_cast<std::int64_t>(TypeCode::String)) && insert.bindText(3, value);
            }
        },
        entry.value);
}

}  // namespace

SqliteBackend::SqliteBackend(fs::path path, GoodCopyOnOpen onOpen) : path_(std::move(path)) {
    if (const fs::path folder = path_.parent_path(); !folder.empty()) {
        std::error_code error;
        fs::create_directories(folder, error);
        if (error) {
            throw std::runtime_error("progress store: cannot create the folder of " + quotedPath(path_) + ": " +
                                     error.message());
        }
    }
    requireWritableFolder();
    removeAbandonedFiles(temporaryBase());
    const fs::path goodCopy = goodCopyPath();
    const bool goodCopyExists = pathExists(goodCopy);
    saveExisted_ = goodCopyExists || pathExists(path_) || pathExists(walPathOf(path_)) || pathExists(shmPathOf(path_));
    OpenProblem problem;
    bool damaged = false;

    if (pathExists(path_)) {
        const TableCreation creation = goodCopyExists ? TableCreation::Forbidden : TableCreation::Allowed;
        const bool hadWal = pathExists(walPathOf(path_));
        const bool hadShm = pathExists(shmPathOf(path_));
        db_ = openCheckedDatabase(path_, creation, problem);
        if (db_ != nullptr) {
            outcome_ = OpenOutcome::Opened;
            // Only a clean open with a good copy there may wait: without one, nothing could restore the save.
            if (onOpen == GoodCopyOnOpen::Defer && goodCopyExists)
                goodCopyDue_ = true;
            else
                refreshGoodCopy();
            return;
        }
        // A file that did not open for any other reason than proven damage may be perfectly sound, and another
        // program may be writing it: moving it aside would split or lose the save, so nothing is touched.
        if (!problem.damaged) {
            throw std::runtime_error("progress store: cannot open " + quotedPath(path_) + ": " + problem.reason +
                                     "; " + leftAsItIs);
        }
        damaged = true;
        // Reading a WAL-mode file creates an empty -wal and -shm; only what was there before is evidence.
        std::error_code ignored;
        if (!hadWal) fs::remove(walPathOf(path_), ignored);
        if (!hadShm) fs::remove(shmPathOf(path_), ignored);
        const fs::path aside = moveDatabaseAside(path_);
        log::error("progress store: " + quotedPath(path_) + " is damaged (" + problem.reason + "); moved it aside to " +
                   quotedPath(aside));
    } else if (pathExists(walPathOf(path_)) || pathExists(shmPathOf(path_))) {
        // A log without its database would be replayed onto whatever file is put at the path next.
        const fs::path aside = moveDatabaseAside(path_);
        log::warning("progress store: " + quotedPath(path_) + " is missing but its -wal/-shm files remain; moved "
                     "them aside to " + quotedPath(aside));
    }

    if (goodCopyExists) {
        if (restoreGoodCopy(problem)) {
            outcome_ = OpenOutcome::RecoveredFromGoodCopy;
            log::warning("progress store: continuing " + quotedPath(path_) + " from the good copy " +
                         quotedPath(goodCopy));
            return;
        }
        const fs::path aside = moveDatabaseAside(goodCopy);
        log::error("progress store: the good copy " + quotedPath(goodCopy) + " is damaged too (" + problem.reason +
                   "); moved it aside to " + quotedPath(aside) + "; starting with empty progress");
        damaged = true;
        emptyStartLogged_ = true;
    } else if (damaged) {
        log::error("progress store: there is no good copy " + quotedPath(goodCopy) + "; starting with empty progress");
        emptyStartLogged_ = true;
    }
    createFresh();
    outcome_ = damaged ? OpenOutcome::StartedEmptyAfterDamage : OpenOutcome::Created;
}

SqliteBackend::~SqliteBackend() {
    refreshDeferredGoodCopy();
    if (sqlite3_close(db_) != SQLITE_OK) {
        log::warning("progress store: closing " + quotedPath(path_) + " failed: " + sqlite3_errmsg(db_));
    }
}

fs::path SqliteBackend::goodCopyPath() const {
    fs::path result = path_;
    result += ".good";
    return result;
}

fs::path SqliteBackend::temporaryBase() const {
    fs::path result = goodCopyPath();
    result += ".tmp";
    return result;
}

void SqliteBackend::requireWritableFolder() const {
    // Creating a file is the one sure test: modes, ownership, a read-only mount and the process's rights all
    // take part. Without it SQLite would fail later on its -wal with a message that names no cause.
    std::error_code error;
    const fs::path probe = createUniqueFile(temporaryBase(), error);
    if (!error) {
        fs::remove(probe, error);
        return;
    }
    std::error_code ignored;
    const fs::path folder = path_.parent_path().empty() ? fs::current_path(ignored) : path_.parent_path();
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
        error == std::errc::read_only_file_system) {
        throw std::runtime_error("progress store: the save folder is not writable: " + quotedPath(folder) + " (" +
                                 error.message() + "); " + leftAsItIs);
    }
    throw std::runtime_error("progress store: cannot write in the save folder " + quotedPath(folder) + ": " +
                             error.message() + "; " + leftAsItIs);
}

void SqliteBackend::createFresh() {
    OpenProblem problem;
    db_ = openCheckedDatabase(path_, TableCreation::Allowed, problem);
    if (db_ == nullptr) {
        throw std::runtime_error("progress store: cannot create a database at " + quotedPath(path_) + ": " +
                                 problem.reason);
    }
    refreshGoodCopy();
}

bool SqliteBackend::restoreGoodCopy(OpenProblem& problem) {
    const fs::path goodCopy = goodCopyPath();
    const auto cannotRestore = [&](const std::string& reason) {
        return std::runtime_error("progress store: cannot restore " + quotedPath(path_) + " from the good copy " +
                                  quotedPath(goodCopy) + ": " + reason + "; the good copy was left as it is");
    };
    std::error_code error;
    fs::copy_file(goodCopy, path_, fs::copy_options::overwrite_existing, error);
    if (error) {
        // Reading or writing a copy says nothing about the good copy's contents.
        removeDatabase(path_);
        throw cannotRestore(error.message());
    }
    db_ = openCheckedDatabase(path_, TableCreation::Forbidden, problem);
    if (db_ != nullptr) return true;
    // Only a duplicate of the good copy, which stays where it is.
    removeDatabase(path_);
    if (!problem.damaged) throw cannotRestore(problem.reason);
    return false;
}

bool SqliteBackend::refreshDeferredGoodCopy() {
    if (!goodCopyDue_) return true;
    goodCopyDue_ = false;
    return refreshGoodCopy();
}

bool SqliteBackend::refreshGoodCopy() {
    const fs::path goodCopy = goodCopyPath();
    std::string problem;
    // A name of this process's own: another instance on the same folder may be refreshing at the same moment.
    std::error_code error;
    const fs::path temporary = createUniqueFile(temporaryBase(), error);
    if (error) problem = "cannot create a temporary file: " + error.message();

    sqlite3* copy = nullptr;
    if (problem.empty() &&
        sqlite3_open_v2(utf8Path(temporary).c_str(), &copy, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        problem = copy != nullptr ? sqlite3_errmsg(copy) : "out of memory";
    } else if (problem.empty() && execute(copy, "PRAGMA journal_mode=OFF", problem) &&
               execute(copy, "PRAGMA synchronous=FULL", problem)) {
        // The backup commits on the copy's own connection, which syncs the file before the rename publishes it.
        // No journal: nobody reads the temporary file before that rename, and one a crash leaves half-written
        // is an abandoned file, never the good copy; a journal would only add its own syncs to every flush.
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_, "main");
        if (backup != nullptr) sqlite3_backup_step(backup, -1);
        if (backup == nullptr || sqlite3_backup_finish(backup) != SQLITE_OK) problem = sqlite3_errmsg(copy);
    }
    if (sqlite3_close(copy) != SQLITE_OK && problem.empty()) problem = "cannot close it";

    if (problem.empty()) {
        fs::rename(temporary, goodCopy, error);
        if (error) problem = error.message();
    }
    if (!problem.empty()) {
        if (!temporary.empty()) removeDatabase(temporary);
        log::warning("progress store: cannot refresh the good copy " + quotedPath(goodCopy) + " (" + problem +
                     "); the previous one is kept");
        return false;
    }
    syncDirectory(goodCopy.parent_path());
    return true;
}

std::vector<StoreEntry> SqliteBackend::loadAll() {
    std::vector<StoreEntry> entries;
    SqliteStatement rows(db_, "SELECT key, type, value FROM progress");
    while (rows.step()) {
        if (rows.columnType(0) == SQLITE_NULL) {
            log::warning("progress store: " + quotedPath(path_) + " has a row without a key; skipped");
            continue;
        }
        std::string key = rows.columnText(0);
        if (std::optional<StoreValue> value = decodeValue(rows)) {
            entries.push_back({std::move(key), std::move(*value)});
        } else {
            log::warning("progress store: key '" + key + "' in " + quotedPath(path_) + " has type '" +
                         rows.columnText(1) + "' but holds " + storageClassName(rows.columnType(2)) +
                         " that does not fit it; skipped");
        }
    }
    if (!rows.ok()) log::error("progress store: cannot read " + quotedPath(path_) + ": " + rows.errorMessage());
    if (entries.empty() && saveExisted_ && !emptyStartLogged_) {
        log::warning("progress store: the save " + quotedPath(path_) + " held no progress; starting with empty "
                     "progress");
    }
    emptyStartLogged_ = true;
    return entries;
}

bool SqliteBackend::commit(const std::vector<StoreEntry>& changed) {
    if (changed.empty()) return true;
    std::string problem;
    bool committed = false;
    if (execute(db_, "BEGIN IMMEDIATE", problem)) {
        SqliteStatement insert(db_, "INSERT OR REPLACE INTO progress(key, type, value) VALUES(?1, ?2, ?3)");
        bool written = insert.ok();
        for (auto entry = changed.begin(); written && entry != changed.end(); ++entry) {
            written = bindEntry(insert, *entry);
            if (written) insert.step();
            written = written && insert.ok();
            insert.reset();
        }
        if (!written) problem = insert.errorMessage();
        committed = written && execute(db_, "COMMIT", problem);
    }
    if (!committed) {
        if (sqlite3_get_autocommit(db_) == 0) {
            // A transaction left open would refuse every later save, so a failed rollback is said too.
            std::string rollbackProblem;
            if (!execute(db_, "ROLLBACK", rollbackProblem)) problem += "; the rollback failed too: " + rollbackProblem;
        }
        log::error("progress store: cannot save " + std::to_string(changed.size()) + " changed keys to " +
                   quotedPath(path_) + " (" + problem + "); they stay pending");
        return false;
    }
    goodCopyDue_ = false;  // the refresh below covers a deferred one
    refreshGoodCopy();
    return true;
}

}  // namespace engine

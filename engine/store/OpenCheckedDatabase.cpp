#include "engine/store/OpenCheckedDatabase.h"

#include "engine/core/Log.h"
#include "engine/store/DatabaseFiles.h"
#include "engine/store/SqliteStatement.h"

#include <sqlite3.h>

#include <cstdint>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

namespace {

// `value` has no declared type on purpose: with no affinity SQLite keeps each value in the class it was bound
// with, so a float stays REAL and a digit-only string stays TEXT.
constexpr std::string_view createTableSql =
    "CREATE TABLE progress(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

// Opening waits this long for another program (the sqlite3 tool, a second game instance) to let go of the
// file: nothing else is going on yet, and waiting a few seconds beats refusing to start. Once the game runs a
// flush must not hold up the frames for that long; a flush that fails keeps its changes for the next one.
constexpr int openingBusyTimeoutMs = 3000;
constexpr int runningBusyTimeoutMs = 250;

// The connection's latest error in plain words: a lock names who holds it, and a failed system call its
// reason (the system's error number is only meaningful for the codes that come from one).
std::string describeFailure(sqlite3* db, int resultCode) {
    std::string text = sqlite3_errmsg(db);
    switch (resultCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "another instance of the game, or another program, has the save locked (" + text + ")";
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
        if (const int systemError = sqlite3_system_errno(db); systemError != 0) {
            text += " (" + std::error_code(systemError, std::generic_category()).message() + ")";
        }
        return text;
    default: return text;
    }
}

// Fills `problem` from the connection's latest error, which tells whether the file itself is at fault.
bool failedOn(sqlite3* db, OpenProblem& problem, const std::string& context = {}) {
    problem.resultCode = sqlite3_extended_errcode(db);
    problem.damaged = provesDamage(problem.resultCode);
    problem.reason = context + describeFailure(db, problem.resultCode);
    return false;
}

// A file SQLite reads fine but that is not a sound progress store.
bool damagedBecause(OpenProblem& problem, std::string reason) {
    problem.damaged = true;
    problem.resultCode = 0;
    problem.reason = std::move(reason);
    return false;
}

// Checks that the file holds exactly our table, or is an empty database that may receive it (then sets
// `createTable`).
bool verifySchema(sqlite3* db, TableCreation creation, bool& createTable, OpenProblem& problem) {
    SqliteStatement columns(db, "SELECT name, pk FROM pragma_table_info('progress') ORDER BY cid");
    std::vector<std::pair<std::string, std::int64_t>> found;
    while (columns.step()) found.emplace_back(columns.columnText(0), columns.columnInt(1));
    if (!columns.ok()) return failedOn(db, problem, "cannot read the schema: ");
    const std::vector<std::pair<std::string, std::int64_t>> expected{{"key", 1}, {"type", 0}, {"value", 0}};
    if (found == expected) return true;
    if (!found.empty()) return damagedBecause(problem, "the progress table does not have the columns key, type, value");

    SqliteStatement objects(db, "SELECT count(*) FROM sqlite_master");
    const bool empty = objects.step() && objects.columnInt(0) == 0;
    if (!objects.ok()) return failedOn(db, problem, "cannot read the schema: ");
    if (!empty) return damagedBecause(problem, "it holds other tables but no progress table");
    if (creation == TableCreation::Forbidden) {
        // An empty file where a good copy exists is a lost file, not a new store: restore rather than start over.
        return damagedBecause(problem, "it is an empty database");
    }
    createTable = true;
    return true;
}

// Reads the whole file without writing to it, so a file found damaged is moved aside exactly as it was found.
bool checkIntegrity(sqlite3* db, OpenProblem& problem) {
    // integrity_check rather than quick_check: it also verifies index contents, and the file is small.
    SqliteStatement check(db, "PRAGMA integrity_check");
    std::string firstLine;
    while (check.step()) {
        if (firstLine.empty()) firstLine = check.columnText(0);
    }
    if (!check.ok()) return failedOn(db, problem);
    if (firstLine != "ok") return damagedBecause(problem, "integrity check failed: " + firstLine);
    return true;
}

bool useWriteAheadLog(sqlite3* db, const fs::path& path, OpenProblem& problem) {
    {
        SqliteStatement journalMode(db, "PRAGMA journal_mode=WAL");
        if (!journalMode.step()) return failedOn(db, problem);
        if (const std::string mode = journalMode.columnText(0); mode != "wal") {
            // Still safe, only slower: the rollback journal keeps commits atomic too.
            log::warning("progress store: " + quotedPath(path) + " cannot use WAL mode, using '" + mode + "'");
        }
    }
    // FULL rather than NORMAL: in WAL mode NORMAL already survives a killed process, but only FULL syncs the log
    // at every commit, so a flush that reported success also survives a power cut or an OS crash. A save file
    // is flushed rarely, so one sync per flush costs nothing a player notices.
    std::string ignored;
    return execute(db, "PRAGMA synchronous=FULL", ignored) || failedOn(db, problem);
}

bool createProgressTable(sqlite3* db, OpenProblem& problem) {
    std::string ignored;
    return execute(db, createTableSql, ignored) || failedOn(db, problem);
}

}  // namespace

bool provesDamage(int resultCode) {
    const int primary = resultCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

sqlite3* openCheckedDatabase(const fs::path& path, TableCreation creation, OpenProblem& problem) {
    problem = {};
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (const int result = sqlite3_open_v2(utf8Path(path).c_str(), &db, flags, nullptr); result != SQLITE_OK) {
        if (db != nullptr) {
            failedOn(db, problem);
        } else {
            problem.resultCode = result;
            problem.reason = sqlite3_errstr(result);
        }
        sqlite3_close(db);
        return nullptr;
    }
    // A file the game may not write opens read-only without a word; every later save would then fail.
    if (sqlite3_db_readonly(db, "main") == 1) {
        problem.resultCode = SQLITE_READONLY;
        problem.reason = "the file is read-only";
        sqlite3_close(db);
        return nullptr;
    }
    // Until the file has passed its checks, closing must not checkpoint a -wal into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
    sqlite3_busy_timeout(db, openingBusyTimeoutMs);
    bool createTable = false;
    if (!checkIntegrity(db, problem) || !verifySchema(db, creation, createTable, problem) ||
        !useWriteAheadLog(db, path, problem) || (createTable && !createProgressTable(db, problem))) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, runningBusyTimeoutMs);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, static_cast<int*>(nullptr));
    return db;
}

}  // namespace engine

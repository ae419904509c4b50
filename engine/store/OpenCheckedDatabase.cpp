#include "engine/store/OpenCheckedDatabase.h"

#include "engine/core/Log.h"
#include "engine/store/DatabaseFiles.h"
#include "engine/store/SqliteStatement.h"

#include <sqlite3.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

namespace {

// `value` has no declared type on purpose: with no affinity SQLite keeps each value in the class it was bound
// with, so a float stays REAL and a digit-only string stays TEXT.
constexpr std::string_view createTableSql =
    "CREATE TABLE progress(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

// Another program (the sqlite3 tool, a second game instance) may hold the file briefly; wait that long for it.
constexpr int busyTimeoutMs = 250;

// Checks that the file holds exactly our table, or is an empty database that may receive it (then sets
// `createTable`).
bool verifySchema(sqlite3* db, TableCreation creation, bool& createTable, std::string& problem) {
    SqliteStatement columns(db, "SELECT name, pk FROM pragma_table_info('progress') ORDER BY cid");
    std::vector<std::pair<std::string, std::int64_t>> found;
    while (columns.step()) found.emplace_back(columns.columnText(0), columns.columnInt(1));
    if (!columns.ok()) {
        problem = "cannot read the schema: " + columns.errorMessage();
        return false;
    }
    const std::vector<std::pair<std::string, std::int64_t>> expected{{"key", 1}, {"type", 0}, {"value", 0}};
    if (found == expected) return true;
    if (!found.empty()) {
        problem = "the progress table does not have the columns key, type, value";
        return false;
    }

    SqliteStatement objects(db, "SELECT count(*) FROM sqlite_master");
    const bool empty = objects.step() && objects.columnInt(0) == 0;
    if (!objects.ok()) {
        problem = "cannot read the schema: " + objects.errorMessage();
        return false;
    }
    if (!empty) {
        problem = "it holds other tables but no progress table";
        return false;
    }
    if (creation == TableCreation::Forbidden) {
        // An empty file where a good copy exists is a lost file, not a new store: restore rather than start over.
        problem = "it is an empty database";
        return false;
    }
    createTable = true;
    return true;
}

// Reads the whole file without writing to it, so a file found damaged is moved aside exactly as it was found.
bool checkIntegrity(sqlite3* db, std::string& problem) {
    // integrity_check rather than quick_check: it also verifies index contents, and the file is small.
    SqliteStatement check(db, "PRAGMA integrity_check");
    std::string firstLine;
    while (check.step()) {
        if (firstLine.empty()) firstLine = check.columnText(0);
    }
    if (!check.ok()) {
        problem = check.errorMessage();
        return false;
    }
    if (firstLine != "ok") {
        problem = "integrity check failed: " + firstLine;
        return false;
    }
    return true;
}

bool useWriteAheadLog(sqlite3* db, const fs::path& path, std::string& problem) {
    {
        SqliteStatement journalMode(db, "PRAGMA journal_mode=WAL");
        if (!journalMode.step()) {
            problem = journalMode.errorMessage();
            return false;
        }
        if (const std::string mode = journalMode.columnText(0); mode != "wal") {
            // Still safe, only slower: the rollback journal keeps commits atomic too.
            log::warning("progress store: " + quotedPath(path) + " cannot use WAL mode, using '" + mode + "'");
        }
    }
    // FULL rather than NORMAL: in WAL mode NORMAL already survives a killed process, but only FULL syncs the log
    // at every commit, so a flush that reported success also survives a power cut or an OS crash. A save file
    // is flushed rarely, so one sync per flush costs nothing a player notices.
    return execute(db, "PRAGMA synchronous=FULL", problem);
}

}  // namespace

sqlite3* openCheckedDatabase(const fs::path& path, TableCreation creation, std::string& problem) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int result = sqlite3_open_v2(utf8Path(path).c_str(), &db, flags, nullptr);
    if (result != SQLITE_OK) {
        problem = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(result);
        sqlite3_close(db);
        return nullptr;
    }
    // Until the file has passed its checks, closing must not checkpoint a -wal into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
    sqlite3_busy_timeout(db, busyTimeoutMs);
    bool createTable = false;
    if (!checkIntegrity(db, problem) || !verifySchema(db, creation, createTable, problem) ||
        !useWriteAheadLog(db, path, problem) || (createTable && !execute(db, createTableSql, problem))) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, static_cast<int*>(nullptr));
    return db;
}

}  // namespace engine

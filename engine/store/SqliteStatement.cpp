/*
 * Carries one prepared statement from prepare through bind, step and reset to finalize. A failed
 * prepare leaves statement_ null and a failed step sets failed_; either makes ok() false, and
 * binds and step() then refuse to run. execute() drives a whole statement this way.
 */
#include "engine/store/SqliteStatement.h"

#include <sqlite3.h>

namespace engine {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
    // The length is passed, so `sql` need not end in a NUL.
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

std::string SqliteStatement::errorMessage() const { return sqlite3_errmsg(db_); }

bool SqliteStatement::bindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT: SQLite copies the bytes, so the caller's string may go away before step().
    return ok() && sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                                     SQLITE_TRANSIENT) == SQLITE_OK;
}

bool SqliteStatement::bindInt(int index, std::int64_t value) {
    return ok() && sqlite3_bind_int64(statement_, index, value) == SQLITE_OK;
}

bool SqliteStatement::bindDouble(int index, double value) {
    return ok() && sqlite3_bind_double(statement_, index, value) == SQLITE_OK;
}

bool SqliteStatement::step() {
    if (!ok()) return false;
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    // The end of the rows and an error both return false; only ok() tells them apart after a loop.
    if (result != SQLITE_DONE) failed_ = true;
    return false;
}

void SqliteStatement::reset() {
    if (statement_ == nullptr) return;
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    // Forgets a failed step, so callers must read ok() before resetting.
    failed_ = false;
}

int SqliteStatement::columnType(int column) const { return sqlite3_column_type(statement_, column); }

std::int64_t SqliteStatement::columnInt(int column) const { return sqlite3_column_int64(statement_, column); }

double SqliteStatement::columnDouble(int column) const { return sqlite3_column_double(statement_, column); }

std::string SqliteStatement::columnText(int column) const {
    const auto* text = sqlite3_column_text(statement_, column);
    // Asked after the text: sqlite3_column_text may convert the value, and the size must be that
    // of the converted form.
    const int size = sqlite3_column_bytes(statement_, column);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

bool execute(sqlite3* db, std::string_view sql, std::string& error) {
    SqliteStatement statement(db, sql);
    while (statement.step()) {
    }
    if (statement.ok()) return true;
    error = statement.errorMessage();
    return false;
}

}  // namespace engine

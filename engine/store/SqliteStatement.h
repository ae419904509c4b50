#pragma once
// A prepared SQLite statement that finalizes itself. Values only ever reach SQL through bound parameters.

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStatement {
public:
    // Prepares `sql` on `db`; ok() tells whether it worked, errorMessage() why not.
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // True when the statement was prepared and no step has failed.
    [[nodiscard]] bool ok() const { return statement_ != nullptr && !failed_; }
    // The connection's latest error message, for log lines.
    [[nodiscard]] std::string errorMessage() const;

    // Bindings use 1-based parameter indices, as SQLite does; false when the bind failed.
    [[nodiscard]] bool bindText(int index, std::string_view text);
    [[nodiscard]] bool bindInt(int index, std::int64_t value);
    [[nodiscard]] bool bindDouble(int index, double value);

    // Advances to the next row: true while a row is ready, false when done or on error (then ok() is false).
    bool step();
    // Makes the statement ready to run again with new bindings.
    void reset();

    // The current row's columns (0-based). text() keeps embedded NUL bytes.
    [[nodiscard]] int columnType(int column) const;
    [[nodiscard]] std::int64_t columnInt(int column) const;
    [[nodiscard]] double columnDouble(int column) const;
    [[nodiscard]] std::string columnText(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    bool failed_ = false;
};

// Runs a statement that returns no rows of interest; false (and the reason in `error`) when it failed.
[[nodiscard]] bool execute(sqlite3* db, std::string_view sql, std::string& error);

}  // namespace engine

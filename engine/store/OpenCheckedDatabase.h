#pragma once
// Opening a progress database file only once it has proved sound: readable, intact and holding our table.

#include <filesystem>
#include <string>

struct sqlite3;

namespace engine {

// Whether an empty database may receive a new progress table, or counts as a lost file.
enum class TableCreation { Allowed, Forbidden };

// Why a file did not open. Only a file that SQLite could read and found damaged (not a database, failing the
// integrity check, holding the wrong tables) is `damaged`. Any other failure (a full or failing disk, a lock
// held by another program, a file or folder the game may not write) says nothing about the file, which must
// then be left exactly as it is.
struct OpenProblem {
    bool damaged = false;
    int resultCode = 0;  // SQLite's extended result code; 0 when the damage was found by our own checks
    std::string reason;  // for messages, in plain words
};

// Opens (or creates) the database at `path`, runs the integrity check and verifies the schema before anything is
// written, so a file that fails is left exactly as it was found. A sound file is then switched to WAL mode with
// full syncs. Returns nullptr with the reason in `problem` when the file cannot be used.
[[nodiscard]] sqlite3* openCheckedDatabase(const std::filesystem::path& path, TableCreation creation, OpenProblem& problem);

// True when SQLite's result code means the file's contents are damaged, not that the file is out of reach.
[[nodiscard]] bool provesDamage(int resultCode);

}  // namespace engine

#pragma once
// Opening a progress database file only once it has proved sound: readable, intact and holding our table.

#include <filesystem>
#include <string>

struct sqlite3;

namespace engine {

// Whether an empty database may receive a new progress table, or counts as a lost file.
enum class TableCreation { Allowed, Forbidden };

// Opens (or creates) the database at `path`, runs the integrity check and verifies the schema before anything is
// written, so a file that fails is left exactly as it was found. A sound file is then switched to WAL mode with
// full syncs. Returns nullptr with the reason in `problem` when the file is unusable.
sqlite3* openCheckedDatabase(const std::filesystem::path& path, TableCreation creation, std::string& problem);

}  // namespace engine

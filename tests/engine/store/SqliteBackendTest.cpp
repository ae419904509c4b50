// The database file: what survives a reopen, what the file looks like to other tools, and atomic commits.

#include "engine/store/SqliteBackend.h"
#include "StoreTestSupport.h"

#include <bit>
#include <cfloat>
#include <functional>
#include <limits>

namespace engine {
namespace {

using testing::LogCapture;
using testing::RawDatabase;
using testing::TempDir;

// Each call makes a new backend on the path, so a later call shows what reached the file, not what
// an earlier store has in memory.
ProgressStore openStore(const std::filesystem::path& path) {
    return ProgressStore(std::make_unique<SqliteBackend>(path));
}

// Floats compare by bits, so -0.0 and 0.0 are told apart and "exact" means exact.
bool sameBits(const StoreValue& a, const StoreValue& b) {
    // Comparing the types first also keeps std::get below from throwing on a mismatch. By value
    // -0.0f equals 0.0f, but their bits are 0x80000000 and 0.
    if (a.index() != b.index()) return false;
    if (const auto* x = std::get_if<float>(&a)) return std::bit_cast<std::uint32_t>(*x) ==
                                                       std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

// One entry to write, read back and look up in the raw file.
struct RoundTripCase {
    std::string key;
    StoreValue value;
    std::string storageClass;  // what SQLite's typeof(value) reports for it in the file
};

// Keys must be unique, since the row count is compared with the size of this list. The entries sit
// at the edges: numeric limits, text that looks like a number, a zero byte inside a string (hence
// the explicit length 3), and SQL inside both a key and a value, which must be stored as plain
// text.
const std::vector<RoundTripCase> roundTripCases{
    {"coins", std::int32_t{250}, "integer"},
    {"debt", std::int32_t{-42}, "integer"},
    {"int min", std::numeric_limits<std::int32_t>::min(), "integer"},
    {"int max", std::numeric_limits<std::int32_t>::max(), "integer"},
    {"zero", std::int32_t{0}, "integer"},
    {"tenth", 0.1f, "real"},
    {"whole float", 3.0f, "real"},
    {"negative zero", -0.0f, "real"},
    {"float max", FLT_MAX, "real"},
    {"smallest subnormal", std::numeric_limits<float>::denorm_min(), "real"},
    {"infinity", -std::numeric_limits<float>::infinity(), "real"},
    {"empty string", std::string(), "text"},
    {"digits string", std::string("0012"), "text"},
    {"unicode", std::string("Ñandú 日本語 🥊"), "text"},
    {"embedded nul", std::string("a\0b", 3), "text"},
    {"long string", std::string(100000, 'x'), "text"},
    {"quote's", std::string("it's \"quoted\""), "text"},
    {"x'); DROP TABLE progress; --", std::string("'; DELETE FROM progress; --"), "text"},
    {"", std::string("empty key"), "text"},
    {"Coins", std::int32_t{1}, "integer"},  // differs from "coins" only in case
    {"ключ", std::int32_t{7}, "integer"},
};

// Picks the setter from the type the variant holds. The decay is needed because v is a const
// reference, which would match neither type; whatever is not an int or a float goes to setString.
void setValue(ProgressStore& store, const std::string& key, const StoreValue& value) {
    std::visit(
        [&](const auto& v) {
            using Type = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<Type, std::int32_t>) store.setInt(key, v);
            else if constexpr (std::is_same_v<Type, float>) store.setFloat(key, v);
            else store.setString(key, v);
        },
        value);
}

TEST(SqliteBackend, EveryValueSurvivesFlushAndReopenExactly) {
    TempDir dir;
    const auto path = dir / "saves" / "progress.db";  // the folder does not exist yet
    {
        auto backend = std::make_unique<SqliteBackend>(path);
        // Read before the backend moves into the store, because afterwards this pointer is null.
        EXPECT_EQ(backend->openOutcome(), SqliteBackend::OpenOutcome::Created);
        ProgressStore store(std::move(backend));
        for (const auto& entry : roundTripCases) setValue(store, entry.key, entry.value);
        // The store is destroyed right after this, so the values below can only come from the
        // file.
        ASSERT_TRUE(store.flush());
    }
    auto backend = std::make_unique<SqliteBackend>(path);
    EXPECT_EQ(backend->openOutcome(), SqliteBackend::OpenOutcome::Opened);
    ProgressStore store(std::move(backend));
    for (const auto& entry : roundTripCases) {
        const auto found = store.find(entry.key);
        // Stops the test here on a missing key, since the next line dereferences the result.
        ASSERT_TRUE(found.has_value()) << "key '" << entry.key << "'";
        EXPECT_TRUE(sameBits(*found, entry.value)) << "key '" << entry.key << "'";
    }
}

TEST(SqliteBackend, FileHoldsOneRowPerKeyWithTypeCodeAndNativeStorageClass) {
    TempDir dir;
    const auto path = dir / "progress.db";
    {
        ProgressStore store = openStore(path);
        for (const auto& entry : roundTripCases) setValue(store, entry.key, entry.value);
        ASSERT_TRUE(store.flush());
    }
    RawDatabase raw(path);
    // WAL mode is recorded in the database file, so this separate connection sees it without
    // setting it.
    EXPECT_EQ(raw.queryText("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.queryText("SELECT value FROM progress WHERE key='coins'"), "250");
    EXPECT_EQ(raw.queryText("SELECT count(*) FROM progress"), std::to_string(roundTripCases.size()));
    for (const auto& entry : roundTripCases) {
        // The type column holds the variant's index: 0 for int, 1 for float, 2 for string.
        // Reordering the alternatives of StoreValue would therefore change the meaning of files
        // already saved.
        const std::string expectedType = std::to_string(entry.value.index());
        EXPECT_EQ(raw.queryText("SELECT type FROM progress WHERE key=?1", entry.key), expectedType) << entry.key;
        EXPECT_EQ(raw.queryText("SELECT typeof(value) FROM progress WHERE key=?1", entry.key), entry.storageClass)
            << entry.key;
    }
}

TEST(SqliteBackend, UnflushedChangesAreNotOnDiskAfterReopen) {
    TempDir dir;
    const auto path = dir / "progress.db";
    {
        ProgressStore store = openStore(path);
        store.setInt("coins", 5);
        ASSERT_TRUE(store.flush());
        // Both an update and a new key are left unflushed when the store goes, so its destructor
        // must not save them.
        store.setInt("coins", 6);
        store.setString("unsaved", "lost");
    }
    ProgressStore store = openStore(path);
    EXPECT_EQ(store.getInt("coins"), 5);
    EXPECT_FALSE(store.hasKey("unsaved"));
}

// Ways to make a commit fail from outside, each with the way to undo it.
struct CommitFault {
    std::string name;
    // Both functions act on a second connection to the same file, so the store under test knows
    // nothing of the fault.
    std::function<void(RawDatabase&)> inject;
    std::function<void(RawDatabase&)> release;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const CommitFault& param, std::ostream* out) { *out << param.name; }

class SqliteCommitFault : public ::testing::TestWithParam<CommitFault> {};

TEST_P(SqliteCommitFault, FailedFlushWritesNothingKeepsChangesAndTheRetryCommitsThemAll) {
    TempDir dir;
    const auto path = dir / "progress.db";
    ProgressStore store = openStore(path);
    store.setInt("coins", 1);
    ASSERT_TRUE(store.flush());

    store.setInt("coins", 2);  // an update before the rejected row...
    store.setString("poison", "rejected when the fault is a trigger");
    store.setFloat("volume", 0.25f);  // ...and an insert after it
    RawDatabase other(path);
    // Injected after the changes are made but before the flush, so the fault meets only the second
    // commit; the first has already saved coins as 1.
    GetParam().inject(other);
    {
        LogCapture log;
        EXPECT_FALSE(store.flush());
        EXPECT_TRUE(log.has(log::Level::Error, {"progress.db", "stay pending"})) << log.dump();
    }
    EXPECT_TRUE(store.hasPendingChanges());
    // Still 1, so the update to 2 was not kept, even where it ran before the rejected row.
    EXPECT_EQ(other.queryText("SELECT value FROM progress WHERE key='coins'"), "1");
    // Only coins is there: neither poison nor volume got in, so the commit failed as a whole.
    EXPECT_EQ(other.queryText("SELECT count(*) FROM progress"), "1");

    // Must come before the retry, which would otherwise meet the same fault.
    GetParam().release(other);
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(store.hasPendingChanges());
    // Opened while the first store is still alive, so the values must be committed and not merely
    // wait for it to close.
    ProgressStore reopened = openStore(path);
    EXPECT_EQ(reopened.getInt("coins"), 2);
    EXPECT_EQ(reopened.getFloat("volume"), 0.25f);
    EXPECT_TRUE(reopened.hasKey("poison"));
}

// The first fault takes the write lock, so the commit can't write at all; the second lets it start
// and rejects one row. The last function turns each name into part of the test's name, so names
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, SqliteCommitFault,
    ::testing::Values(
        CommitFault{"WriteLockHeldElsewhere", [](RawDatabase& db) { db.exec("BEGIN IMMEDIATE"); },
                    [](RawDatabase& db) { db.exec("ROLLBACK"); }},
        CommitFault{"RowRejectedMidTransaction",
                    [](RawDatabase& db) {
                        // ABORT undoes only the failing statement and leaves the transaction open,
                        // so rows written earlier in it vanish only if the backend rolls back.
                        db.exec("CREATE TRIGGER reject_poison BEFORE INSERT ON progress WHEN NEW.key = 'poison' "
                                "BEGIN SELECT RAISE(ABORT, 'rejected'); END");
                    },
                    [](RawDatabase& db) { db.exec("DROP TRIGGER reject_poison"); }}),
    [](const auto& testCase) { return testCase.param.name; });

// Rows a hand edit could leave behind, whose value does not fit their type code.
struct BadRow {
    // The key is bound as a parameter, while the other two are pieces of SQL, quotes included,
    // that go into the statement as written.
    std::string key;
    std::string typeSql;
    std::string valueSql;
};

TEST(SqliteBackend, RowsWhoseValueDoesNotFitTheirTypeAreSkippedWithAWarningNamingTheKey) {
    // Each row breaks one rule: wrong storage class, out of range or unknown code. 5000000000 is
    // above the int limit of 2147483647, and 1e300 is above the largest float, about 3.4e38. Even
    // the whole number 3 is refused as a float, because it is stored as an integer.
    const std::vector<BadRow> badRows{
        {"text as int", "0", "'abc'"},       {"real as int", "0", "1.5"},
        {"int beyond 32 bits", "0", "5000000000"}, {"int as float", "1", "3"},
        {"text as float", "1", "'x'"},       {"float beyond range", "1", "1e300"},
        {"int as string", "2", "7"},         {"blob as string", "2", "x'00ff'"},
        {"null as string", "2", "NULL"},     {"unknown type code", "9", "1"},
        {"type code as text", "'int'", "1"},
    };
    TempDir dir;
    const auto path = dir / "progress.db";
    {
        // Creates the table that the raw inserts need, and one good row that has to survive next
        // to the bad ones.
        ProgressStore store = openStore(path);
        store.setInt("fine", 42);
        ASSERT_TRUE(store.flush());
    }
    {
        RawDatabase raw(path);
        for (const auto& row : badRows) {
            // Literals keep their own storage class this way; binding these strings would turn
            // each value into text.
            const std::string sql = "INSERT INTO progress VALUES(?1, " + row.typeSql + ", " + row.valueSql + ")";
            sqlite3_stmt* statement = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(raw.handle(), sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
            sqlite3_bind_text(statement, 1, row.key.c_str(), -1, SQLITE_TRANSIENT);
            // The table accepts these rows, so the check that skips them has to happen on loading.
            EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sql;
            sqlite3_finalize(statement);
        }
    }
    // Set up before the store opens, because the warnings are logged while the rows are loaded.
    LogCapture log;
    ProgressStore store = openStore(path);
    EXPECT_EQ(store.getInt("fine"), 42);
    for (const auto& row : badRows) {
        EXPECT_FALSE(store.hasKey(row.key)) << row.key;
        // The quotes around the key make the match exact, so "text as int" is not satisfied by a
        // longer key containing it.
        EXPECT_TRUE(log.has(log::Level::Warning, {"'" + row.key + "'", "skipped"})) << row.key << "\n" << log.dump();
    }
}

TEST(SqliteBackend, ThrowsNamingThePathWhenNoDatabaseCanBeCreatedThere) {
    TempDir dir;
    // A regular file stands where a folder is needed. This fails for root as well, which a folder
    // without write permission would not.
    testing::writeBytes(dir / "a-file", "not a folder");
    const auto path = dir / "a-file" / "progress.db";
    try {
        SqliteBackend backend(path);
        FAIL() << "opened a database below a regular file";
    } catch (const std::runtime_error& error) {
        // The full path has to be in the message, so whoever reads it knows which location failed.
        EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace engine

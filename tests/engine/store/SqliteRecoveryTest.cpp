// Damaged and missing files: moved aside, never overwritten, and the store goes on from the good copy.

#include "engine/store/SqliteBackend.h"
#include "StoreTestSupport.h"

#include <functional>
#include <random>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Outcome = SqliteBackend::OpenOutcome;
using testing::LogCapture;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// Suffixes can be stacked: .broken-1 and then -wal give progress.db.broken-1-wal, the name under
// which a damaged save's log is looked for.
fs::path withSuffix(const fs::path& path, const std::string& suffix) { return fs::path(path) += suffix; }

// The fixed seed yields the same bytes on every run, so a failure can be repeated. Shorter results
// are prefixes of longer ones: garbage(64) is the start of garbage(100).
std::string garbage(std::size_t size) {
    std::mt19937 random(1234);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
    return bytes;
}

// Two flushes, the last one setting coins to 2, and enough data to fill a good many pages.
void saveProgress(const fs::path& path) {
    ProgressStore store(std::make_unique<SqliteBackend>(path));
    // 64 values of 500 bytes are 32000 bytes, close to eight pages of 4096 before any overhead, so
    // damage in the middle of the file hits real data.
    for (int i = 0; i < 64; ++i) store.setString("filler " + std::to_string(i), std::string(500, 'a' + i % 26));
    // A good copy that lagged one flush behind would hold this 1, so finding 2 after a recovery
    // shows that the copy followed the last flush.
    store.setInt("coins", 1);
    ASSERT_TRUE(store.flush());
    store.setInt("coins", 2);
    ASSERT_TRUE(store.flush());
}

std::pair<Outcome, ProgressStore> openWithOutcome(const fs::path& path) {
    auto backend = std::make_unique<SqliteBackend>(path);
    // The outcome has to be read before the move below, which leaves backend null.
    const Outcome outcome = backend->openOutcome();
    return {outcome, ProgressStore(std::move(backend))};
}

void expectLastSave(const ProgressStore& store) {
    EXPECT_EQ(store.getInt("coins"), 2);
    // The last filler written, so a recovery that lost the tail of the data is noticed; 63 % 26 is
    // 11, which makes it 500 times the letter l.
    EXPECT_EQ(store.getString("filler 63"), std::string(500, 'a' + 63 % 26));
}

// One way to spoil a save. The function in apply gets the path of a closed save whose good copy is
// intact, and the two last fields add files that the opening must work around.
struct Damage {
    std::string name;
    std::function<void(const fs::path&)> apply;
    std::string reason;  // part of the log line that says what is wrong
    bool withLeftoverWal = false;
    int brokenFilesAlreadyThere = 0;
};

void PrintTo(const Damage& param, std::ostream* out) { *out << param.name; }

class DamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFile, IsMovedAsideAndTheStoreContinuesFromTheGoodCopy) {
    const Damage& damage = GetParam();
    TempDir dir;
    const auto path = dir / "progress.db";
    saveProgress(path);
    damage.apply(path);
    // Written only now because the store has closed; while it was open, these two names belonged
    // to its own live log and index.
    if (damage.withLeftoverWal) {
        writeBytes(withSuffix(path, "-wal"), "stale log");
        writeBytes(withSuffix(path, "-shm"), "stale index");
    }
    for (int n = 1; n <= damage.brokenFilesAlreadyThere; ++n) {
        writeBytes(withSuffix(path, ".broken-" + std::to_string(n)), "an older damaged file");
    }
    // Kept from before the opening, to show later that the damaged file was moved with its bytes
    // unchanged.
    const std::string damagedBytes = readBytes(path);
    // The next free number is expected: with two older files there, the new one must become
    // .broken-3 and not replace either of them.
    const auto aside = withSuffix(path, ".broken-" + std::to_string(damage.brokenFilesAlreadyThere + 1));

    LogCapture log;
    auto [outcome, store] = openWithOutcome(path);
    EXPECT_EQ(outcome, Outcome::RecoveredFromGoodCopy);
    expectLastSave(store);

    EXPECT_EQ(readBytes(aside), damagedBytes);
    EXPECT_TRUE(log.has(log::Level::Error, {path.string(), damage.reason, aside.string()})) << log.dump();
    if (damage.withLeftoverWal) {
        EXPECT_EQ(readBytes(withSuffix(aside, "-wal")), "stale log");
        // SQLite rebuilds the -shm from the -wal on reading, so only its presence is kept, not its bytes.
        EXPECT_TRUE(fs::exists(withSuffix(aside, "-shm")));
    }

    // The recovered store is a working one: it saves and reopens normally.
    store.setInt("coins", 3);
    ASSERT_TRUE(store.flush());
    // The first store is still open here, so this second connection also shows that a flush can be
    // seen without closing the store that made it.
    auto [reopenedOutcome, reopened] = openWithOutcome(path);
    EXPECT_EQ(reopenedOutcome, Outcome::Opened);
    EXPECT_EQ(reopened.getInt("coins"), 3);
}

// The reasons follow how far the opening gets: some files are not recognised as a database at all,
// some fail when their pages are checked, and the last ones are readable databases without the
// expected table or columns.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedFile,
    ::testing::Values(
        Damage{"GarbageOverTheWholeFile", [](const fs::path& path) { writeBytes(path, garbage(fs::file_size(path))); },
               "file is not a database", true},
        Damage{"HeaderOverwritten",
               [](const fs::path& path) {
                   std::string bytes = readBytes(path);
                   // An SQLite file starts with a header of 100 bytes. Only that part is replaced,
                   // so the pages behind it are still good and the file is refused for its header
                   // alone.
                   bytes.replace(0, 100, garbage(100));
                   writeBytes(path, bytes);
               },
               "file is not a database", false, 2},
        Damage{"TruncatedInTheMiddleOfAPage",
               [](const fs::path& path) { fs::resize_file(path, fs::file_size(path) / 2 + 1000); },
               "malformed"},
        Damage{"PagesScribbledOver",
               [](const fs::path& path) {
                   std::string bytes = readBytes(path);
                   // Starts at the second page, leaving the header and schema readable, and then
                   // hits every other page: 4096, 12288, 20480 and so on. The condition keeps to
                   // full pages, so a file of 49152 bytes gets six hits, the last at 45056. The 64
                   // bytes cover the start of a page, where its own header lies.
                   for (std::size_t page = 4096; page + 4096 <= bytes.size(); page += 8192) {
                       bytes.replace(page, 64, garbage(64));
                   }
                   writeBytes(path, bytes);
               },
               "malformed"},
        Damage{"EmptiedToZeroBytes", [](const fs::path& path) { writeBytes(path, ""); }, "empty database"},
        Damage{"AnotherProgramsDatabase",
               [](const fs::path& path) {
                   // Without the removal the new table would be added beside progress, and the
                   // save would still be a valid one.
                   fs::remove(path);
                   testing::RawDatabase other(path);
                   other.exec("CREATE TABLE scores(name, points)");
               },
               "no progress table"},
        Damage{"ProgressTableOfAnotherShape",
               [](const fs::path& path) {
                   // The file remains a readable database with a table of the right name; only the
                   // type column is absent, so looking for the table alone would not catch it.
                   testing::RawDatabase other(path);
                   other.exec("DROP TABLE progress");
                   other.exec("CREATE TABLE progress(key TEXT PRIMARY KEY, value)");
               },
               "columns"}),
    [](const auto& testCase) { return testCase.param.name; });

TEST(SqliteRecovery, MissingFileIsRestoredFromTheGoodCopy) {
    TempDir dir;
    const auto path = dir / "progress.db";
    saveProgress(path);
    // Nothing is damaged here and so nothing can be moved aside, yet the outcome is the same as
    // for a damaged file.
    fs::remove(path);
    auto [outcome, store] = openWithOutcome(path);
    EXPECT_EQ(outcome, Outcome::RecoveredFromGoodCopy);
    expectLastSave(store);
}

// What can be wrong with the good copy when the main file is damaged too.
struct GoodCopyState {
    std::string name;
    std::function<void(const fs::path&)> apply;
    // False when there is no good copy at all, since then no second file exists to be kept.
    bool movedAside;
};

void PrintTo(const GoodCopyState& param, std::ostream* out) { *out << param.name; }

class DamagedWithoutUsableGoodCopy : public ::testing::TestWithParam<GoodCopyState> {};

TEST_P(DamagedWithoutUsableGoodCopy, StartsEmptyKeepingEveryDamagedFileAside) {
    TempDir dir;
    const auto path = dir / "progress.db";
    saveProgress(path);
    const auto goodCopy = withSuffix(path, ".good");
    writeBytes(path, garbage(fs::file_size(path)));
    GetParam().apply(goodCopy);
    // Used only when movedAside is set, so what is read for a good copy that was removed does not
    // matter.
    const std::string damagedGoodCopy = readBytes(goodCopy);

    LogCapture log;
    // Declared outside the macro because ASSERT_NO_THROW runs its statement in a scope of its own.
    // It has to be the ASSERT form, as the pointer is dereferenced right after.
    std::unique_ptr<SqliteBackend> backend;
    ASSERT_NO_THROW(backend = std::make_unique<SqliteBackend>(path));
    EXPECT_EQ(backend->openOutcome(), Outcome::StartedEmptyAfterDamage);
    ProgressStore store(std::move(backend));
    EXPECT_FALSE(store.hasKey("coins"));

    EXPECT_TRUE(fs::exists(withSuffix(path, ".broken-1")));
    EXPECT_TRUE(log.has(log::Level::Error, {path.string(), "starting with empty progress"})) << log.dump();
    if (GetParam().movedAside) {
        // The good copy's number is appended to its own name, giving progress.db.good.broken-1
        // beside the save's progress.db.broken-1.
        EXPECT_EQ(readBytes(withSuffix(goodCopy, ".broken-1")), damagedGoodCopy);
        EXPECT_TRUE(log.has(log::Level::Error, {goodCopy.string(), "damaged too"})) << log.dump();
    }

    store.setInt("coins", 9);
    ASSERT_TRUE(store.flush());
    // The second opening must be an ordinary one: the damage was dealt with once, and the new save
    // is not taken for a damaged file again.
    auto [reopenedOutcome, reopened] = openWithOutcome(path);
    EXPECT_EQ(reopenedOutcome, Outcome::Opened);
    EXPECT_EQ(reopened.getInt("coins"), 9);
}

INSTANTIATE_TEST_SUITE_P(
    GoodCopies, DamagedWithoutUsableGoodCopy,
    ::testing::Values(GoodCopyState{"GoodCopyDamaged",
                                    [](const fs::path& good) { writeBytes(good, garbage(fs::file_size(good))); }, true},
                      GoodCopyState{"GoodCopyTruncated",
                                    [](const fs::path& good) { fs::resize_file(good, fs::file_size(good) / 2 + 1000); },
                                    true},
                      GoodCopyState{"NoGoodCopy", [](const fs::path& good) { fs::remove(good); }, false}),
    [](const auto& testCase) { return testCase.param.name; });

// What was in the save folder before a start that finds no progress at all.
struct EmptyStart {
    std::string name;
    std::function<void(const fs::path&)> prepare;
    bool warned;  // a save file existed, so starting from nothing must be logged
};

void PrintTo(const EmptyStart& param, std::ostream* out) { *out << param.name; }

class StartWithoutProgress : public ::testing::TestWithParam<EmptyStart> {};

TEST_P(StartWithoutProgress, IsLoggedAsAWarningWheneverASaveFileExisted) {
    TempDir dir;
    const auto path = dir / "progress.db";
    GetParam().prepare(path);
    LogCapture log;
    ProgressStore store(std::make_unique<SqliteBackend>(path));
    EXPECT_FALSE(store.hasKey("coins"));
    // Either level counts, since an empty start after damage is logged as an error and not as a
    // warning.
    const bool warned = log.has(log::Level::Warning, {path.string(), "starting with empty progress"}) ||
                        log.has(log::Level::Error, {path.string(), "starting with empty progress"});
    // Checked in both directions: a first start in an empty folder must stay quiet, just as the
    // other cases must be logged.
    EXPECT_EQ(warned, GetParam().warned) << log.dump();
}

INSTANTIATE_TEST_SUITE_P(
    Folders, StartWithoutProgress,
    ::testing::Values(
        EmptyStart{"NothingThere", [](const fs::path&) {}, false},
        EmptyStart{"ZeroByteSaveWithoutGoodCopy", [](const fs::path& path) { writeBytes(path, ""); }, true},
        EmptyStart{"OnlyALeftoverLog",
                   [](const fs::path& path) { writeBytes(withSuffix(path, "-wal"), "stale log"); }, true},
        EmptyStart{"SaveThatWasNeverFlushed",
                   [](const fs::path& path) {
                       // Opening creates the file, but coins is set without a flush, so what is
                       // left is a save without progress. Its good copy is removed as well, if
                       // there is one, to leave nothing to recover from.
                       ProgressStore never(std::make_unique<SqliteBackend>(path));
                       never.setInt("coins", 5);
                       std::error_code ignored;
                       fs::remove(withSuffix(path, ".good"), ignored);
                   },
                   true}),
    [](const auto& testCase) { return testCase.param.name; });

TEST(SqliteRecovery, GoodCopyHoldsTheLatestFlushWhileTheStoreIsStillOpen) {
    TempDir dir;
    const auto path = dir / "progress.db";
    ProgressStore store(std::make_unique<SqliteBackend>(path));
    for (int coins = 1; coins <= 3; ++coins) {
        store.setInt("coins", coins);
        ASSERT_TRUE(store.flush());
        // Open a copy of the good copy as its own store, as recovery would.
        const auto copy = dir / ("copy-" + std::to_string(coins)) / "progress.db";
        fs::create_directories(copy.parent_path());
        // Only the .good file is copied, with no log beside it, so that single file has to contain
        // the whole flush. Its new folder holds no good copy either, so a bad copy could not be
        // hidden by a recovery.
        fs::copy_file(withSuffix(path, ".good"), copy);
        auto [outcome, fromGoodCopy] = openWithOutcome(copy);
        EXPECT_EQ(outcome, Outcome::Opened);
        EXPECT_EQ(fromGoodCopy.getInt("coins"), coins);
    }
}

// A good copy behind its save (a refresh that failed in an earlier run) is brought up to date after a clean
// open: at once, or when a deferred refresh is asked for, or by the first commit, or on closing.
TEST(SqliteRecovery, AStaleGoodCopyIsRefreshedAfterOpeningAtOnceOrWhenTheDeferredRefreshIsDue) {
    using OnOpen = SqliteBackend::GoodCopyOnOpen;
    struct Case {
        std::string name;
        OnOpen onOpen;
        // Gets the backend as well as the store, because the deferred refresh is asked for on the
        // backend while a commit goes through the store.
        std::function<void(SqliteBackend&, ProgressStore&)> then;  // what happens after the open
    };
    const Case cases[] = {
        {"refreshed on opening", OnOpen::Refresh, [](SqliteBackend&, ProgressStore&) {}},
        {"deferred, then asked for", OnOpen::Defer, [](SqliteBackend& file, ProgressStore&) {
             EXPECT_TRUE(file.refreshDeferredGoodCopy());
         }},
        {"deferred, then a commit", OnOpen::Defer, [](SqliteBackend&, ProgressStore& store) {
             // The commit changes gems only, yet coins must also become 2 in the good copy, so the
             // refresh has to carry over the whole save and not just the keys of this flush.
             store.setInt("gems", 1);
             EXPECT_TRUE(store.flush());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto path = dir / "progress.db";
        const auto goodCopy = withSuffix(path, ".good");
        {
            ProgressStore store(std::make_unique<SqliteBackend>(path));
            store.setInt("coins", 1);
            ASSERT_TRUE(store.flush());
        }
        // Written past the store, so no refresh follows: the save now says 2 and the good copy
        // still 1.
        testing::RawDatabase(path).exec("UPDATE progress SET value=2 WHERE key='coins'");  // the copy is behind
        auto backend = std::make_unique<SqliteBackend>(path, c.onOpen);
        // The reference is taken before the move and stays valid afterwards, because moving the
        // unique_ptr hands over ownership without moving the backend itself.
        SqliteBackend& file = *backend;
        ProgressStore store(std::move(backend));
        // A deferred opening must leave the old 1 in place; otherwise the step that follows would
        // have nothing left to prove.
        const std::string expectedAtOpen = c.onOpen == OnOpen::Defer ? "1" : "2";
        EXPECT_EQ(testing::RawDatabase(goodCopy).queryText("SELECT value FROM progress WHERE key='coins'"),
                  expectedAtOpen);
        c.then(file, store);
        EXPECT_EQ(testing::RawDatabase(goodCopy).queryText("SELECT value FROM progress WHERE key='coins'"), "2");
    }
}

TEST(SqliteRecovery, ADeferredGoodCopyRefreshStillHappensOnClosing) {
    TempDir dir;
    const auto path = dir / "progress.db";
    {
        ProgressStore store(std::make_unique<SqliteBackend>(path));
        store.setInt("coins", 1);
        ASSERT_TRUE(store.flush());
    }
    // Leaves the save at 2 and its good copy at 1, as a refresh that failed earlier would.
    testing::RawDatabase(path).exec("UPDATE progress SET value=2 WHERE key='coins'");
    { SqliteBackend deferred(path, SqliteBackend::GoodCopyOnOpen::Defer); }
    // The backend was opened and closed with no store, no commit and no request for the refresh,
    // so only its closing can have replaced the 1.
    EXPECT_EQ(testing::RawDatabase(withSuffix(path, ".good")).queryText("SELECT value FROM progress WHERE key='coins'"),
              "2");
}

}  // namespace
}  // namespace engine

// Another process on the same save: a lock it holds is waited for, then refused, never split; two game
// instances saving at once keep one sound good copy.

#include "engine/store/SqliteBackend.h"
#include "ChildProcess.h"
#include "StoreTestSupport.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::readBytes;
using testing::TempDir;

fs::path withSuffix(const fs::path& path, const std::string& suffix) { return fs::path(path) += suffix; }

void saveCoins(const fs::path& path, std::int32_t coins) {
    ProgressStore store(std::make_unique<SqliteBackend>(path));
    store.setInt("coins", coins);
    ASSERT_TRUE(store.flush());
}

// A second process that takes the save as the sqlite3 tool or another program could: it holds the whole
// file locked with an uncommitted write until told to commit, waiting `holdMs` first when that is given.
class LockHolder {
public:
    LockHolder(const fs::path& path, int holdMs) : holdMs_(holdMs) {
        if (::pipe(held_) != 0 || ::pipe(release_) != 0) ADD_FAILURE() << "no pipes";
        child_ = ::fork();
        if (child_ == 0) ::_exit(holdLock(path, holdMs));
        ::close(held_[1]);
        ::close(release_[0]);
        char signal = 0;
        if (::read(held_[0], &signal, 1) != 1 || signal != 'h') ADD_FAILURE() << "the child did not take the lock";
    }
    ~LockHolder() {
        if (child_ > 0) finish();
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // Lets the child commit its write and waits for it; its exit code, 0 when all went well.
    int finish() {
        const char go = 'g';
        if (holdMs_ == 0 && ::write(release_[1], &go, 1) != 1) ADD_FAILURE() << "cannot signal the child";
        ::close(release_[1]);
        ::close(held_[0]);
        int status = 0;
        const bool exited = ::waitpid(child_, &status, 0) == child_ && WIFEXITED(status);
        child_ = -1;
        return exited ? WEXITSTATUS(status) : -1;
    }

private:
    int holdLock(const fs::path& path, int holdMs) {
        ::close(held_[0]);
        ::close(release_[1]);
        sqlite3* db = nullptr;
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return 2;
        const auto run = [db](const char* sql) {
            return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
        };
        if (!run("PRAGMA locking_mode=EXCLUSIVE") || !run("BEGIN EXCLUSIVE") ||
            !run("INSERT OR REPLACE INTO progress(key, type, value) VALUES('coins', 0, 99)")) {
            return 3;
        }
        const char held = 'h';
        if (::write(held_[1], &held, 1) != 1) return 4;
        if (holdMs > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
        } else {
            char go = 0;
            if (::read(release_[0], &go, 1) != 1) return 5;
        }
        if (!run("COMMIT")) return 6;
        return sqlite3_close(db) == SQLITE_OK ? 0 : 7;
    }

    int holdMs_;
    int held_[2]{-1, -1};
    int release_[2]{-1, -1};
    pid_t child_ = -1;
};

TEST(SqliteLock, SaveLockedByAnotherProcessIsRefusedAndNeitherMovedNorSplit) {
    TempDir dir;
    const auto path = dir / "progress.db";
    const auto goodCopy = withSuffix(path, ".good");
    saveCoins(path, 2);
    LockHolder other(path, 0);
    const std::string saveBefore = readBytes(path);
    const std::string logBefore = readBytes(withSuffix(path, "-wal"));
    const std::string goodCopyBefore = readBytes(goodCopy);

    testing::LogCapture log;
    try {
        SqliteBackend backend(path);
        ADD_FAILURE() << "opened a save another process holds\n" << log.dump();
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("another instance"));
        EXPECT_THAT(error.what(), HasSubstr(path.string()));
    }
    EXPECT_TRUE(readBytes(path) == saveBefore);
    EXPECT_TRUE(readBytes(withSuffix(path, "-wal")) == logBefore);
    EXPECT_TRUE(readBytes(goodCopy) == goodCopyBefore);
    EXPECT_FALSE(fs::exists(withSuffix(path, ".broken-1")));

    // The other process's write lands in the one save there is.
    EXPECT_EQ(other.finish(), 0);
    auto backend = std::make_unique<SqliteBackend>(path);
    EXPECT_EQ(backend->openOutcome(), SqliteBackend::OpenOutcome::Opened);
    EXPECT_EQ(ProgressStore(std::move(backend)).getInt("coins"), 99);
}

TEST(SqliteLock, LockHeldForAMomentIsWaitedFor) {
    TempDir dir;
    const auto path = dir / "progress.db";
    saveCoins(path, 2);
    LockHolder other(path, 1000);  // well within the wait, and far beyond a plain retry
    auto backend = std::make_unique<SqliteBackend>(path);
    EXPECT_EQ(backend->openOutcome(), SqliteBackend::OpenOutcome::Opened);
    EXPECT_EQ(ProgressStore(std::move(backend)).getInt("coins"), 99);
    EXPECT_EQ(other.finish(), 0);
}

TEST(SqliteLock, TwoInstancesSavingAtOnceNeverTripOverEachOthersGoodCopy) {
    TempDir dir;
    const auto path = dir / "progress.db";
    saveCoins(path, 0);
    constexpr int flushes = 100;
    const auto instance = [&](const std::string& key) {
        return [&path, key](std::string& output) {
            testing::LogCapture log;
            ProgressStore store(std::make_unique<SqliteBackend>(path));
            bool allFlushed = true;
            for (int i = 1; i <= flushes; ++i) {
                store.setInt(key, i);
                // A commit may wait out its short lock timeout while the other one syncs; the next flush
                // retries it, as in the game.
                bool flushed = false;
                for (int attempt = 0; attempt < 20 && !flushed; ++attempt) flushed = store.flush();
                allFlushed = allFlushed && flushed;
            }
            output = log.dump();
            return allFlushed && log.count(log::Level::Warning, {"good copy"}) == 0 ? 0 : 1;
        };
    };
    // Both instances start together and save as fast as they can.
    testing::ChildProcess firstInstance(instance("first"));
    testing::ChildProcess secondInstance(instance("second"));
    const testing::ChildResult first = firstInstance.wait();
    const testing::ChildResult second = secondInstance.wait();
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(second.exitCode, 0) << second.output;

    ProgressStore store(std::make_unique<SqliteBackend>(path));
    EXPECT_EQ(store.getInt("first"), flushes);
    EXPECT_EQ(store.getInt("second"), flushes);
    // The good copy is a sound database, and no temporary copy is left behind.
    EXPECT_EQ(testing::RawDatabase(withSuffix(path, ".good")).queryText("PRAGMA integrity_check"), "ok");
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        EXPECT_THAT(entry.path().filename().string(), ::testing::Not(HasSubstr("tmp")));
    }
}

TEST(SqliteLock, TemporaryCopiesOfEndedProcessesAreRemovedAndThoseOfRunningOnesKept) {
    TempDir dir;
    const auto path = dir / "progress.db";
    saveCoins(path, 1);
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    const auto temporary = [&](long processId, const std::string& suffix) {
        return withSuffix(path, ".good.tmp-" + std::to_string(processId) + "-7" + suffix);
    };
    const std::vector<fs::path> abandoned{temporary(ended, ""), temporary(ended, "-journal"),
                                          withSuffix(path, ".good.tmp"), withSuffix(path, ".good.tmp-journal")};
    const std::vector<fs::path> inUse{temporary(::getpid(), ""), temporary(::getppid(), "-journal")};
    for (const auto& file : abandoned) testing::writeBytes(file, "left by a process that ended");
    for (const auto& file : inUse) testing::writeBytes(file, "being written by a running process");

    SqliteBackend backend(path);
    for (const auto& file : abandoned) EXPECT_FALSE(fs::exists(file)) << file;
    for (const auto& file : inUse) EXPECT_TRUE(fs::exists(file)) << file;
}

}  // namespace
}  // namespace engine

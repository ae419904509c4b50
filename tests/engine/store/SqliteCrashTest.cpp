// A process killed outright keeps everything it flushed, and only that; killed in the middle of a flush, it
// leaves a readable good copy and a save that opens.

#include "engine/store/SqliteBackend.h"
#include "FaultVfs.h"
#include "StoreTestSupport.h"

#include <csignal>
#include <string>
#include <string_view>

#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

TEST(SqliteCrash, SigkillRightAfterAFlushLosesNothingFlushed) {
    testing::TempDir dir;
    const auto path = dir / "progress.db";
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child must never return into the test runner, whatever happens.
        try {
            ProgressStore store(std::make_unique<SqliteBackend>(path));
            store.setInt("coins", 77);
            store.setString("fighter", "Ryo");
            store.setFloat("volume", 0.1f);
            if (!store.flush()) _exit(3);
            store.setInt("unflushed", 1);
            store.setInt("coins", 78);
            std::raise(SIGKILL);
        } catch (...) {
        }
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended with status " << status;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(path) += "-wal"));  // really killed before a checkpoint

    auto backend = std::make_unique<SqliteBackend>(path);
    EXPECT_EQ(backend->openOutcome(), SqliteBackend::OpenOutcome::Opened);
    ProgressStore store(std::move(backend));
    EXPECT_EQ(store.getInt("coins"), 77);
    EXPECT_EQ(store.getString("fighter"), "Ryo");
    EXPECT_EQ(store.getFloat("volume"), 0.1f);
    EXPECT_FALSE(store.hasKey("unflushed"));
}

// Killed at each step of a flush: the commit's sync of the log, then writing and syncing the new good copy in
// its temporary file before the rename publishes it. The previous good copy stays whole and readable, the save
// opens with the flush either kept or not, and the half-written temporary file is removed.
TEST(SqliteCrash, KilledInTheMiddleOfAFlushLeavesAReadableGoodCopy) {
    using Operation = testing::FaultVfs::Operation;
    struct Case {
        std::string name;
        Operation operation;
        std::string_view file;        // the part of the file's name the step acts on
        const char* coinsAfter;       // what the save holds when it opens again; null: either value
    };
    const Case cases[] = {
        {"syncing the log", Operation::Sync, "progress.db-wal", nullptr},
        {"writing the good copy", Operation::Write, ".good.tmp", "2"},
        {"syncing the good copy", Operation::Sync, ".good.tmp", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempDir dir;
        const auto path = dir / "progress.db";
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            try {
                testing::FaultVfs vfs;  // before the store, whose connections must close while it is there
                ProgressStore store(std::make_unique<SqliteBackend>(path));
                store.setInt("coins", 1);
                if (!store.flush()) _exit(3);
                vfs.beforeWriteOrSync([&c](Operation operation, std::string_view file) {
                    if (operation == c.operation && file.find(c.file) != std::string_view::npos) std::raise(SIGKILL);
                });
                store.setInt("coins", 2);
                static_cast<void>(store.flush());
            } catch (...) {
            }
            _exit(4);  // the step was never met
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended with status " << status;

        const auto goodCopy = std::filesystem::path(path) += ".good";
        {
            testing::RawDatabase copy(goodCopy);
            EXPECT_EQ(copy.queryText("PRAGMA integrity_check"), "ok");
            EXPECT_EQ(copy.queryText("SELECT value FROM progress WHERE key='coins'"), "1");
        }
        auto backend = std::make_unique<SqliteBackend>(path);
        EXPECT_EQ(backend->openOutcome(), SqliteBackend::OpenOutcome::Opened);
        ProgressStore store(std::move(backend));
        const std::string coins = std::to_string(store.getInt("coins"));
        if (c.coinsAfter) EXPECT_EQ(coins, c.coinsAfter);
        else EXPECT_TRUE(coins == "1" || coins == "2") << coins;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            EXPECT_EQ(entry.path().filename().string().find(".good.tmp"), std::string::npos) << entry.path();
    }
}

}  // namespace
}  // namespace engine

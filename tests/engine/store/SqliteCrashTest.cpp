// A process killed outright keeps everything it flushed, and only that.

#include "engine/store/SqliteBackend.h"
#include "StoreTestSupport.h"

#include <csignal>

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

}  // namespace
}  // namespace engine

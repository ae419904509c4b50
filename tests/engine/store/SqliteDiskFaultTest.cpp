// A disk that fails or fills up, and a folder or file the game may not write: the store refuses to open with
// the reason and never takes an intact save for a damaged one, so nothing is moved aside or replaced.

#include "engine/store/SqliteBackend.h"
#include "ChildProcess.h"
#include "FaultVfs.h"
#include "StoreTestSupport.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <tuple>

#include <sys/stat.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::FaultVfs;
using testing::LogCapture;
using testing::readBytes;
using testing::TempDir;

// Appends to a copy of the whole name, so progress.db with .good becomes progress.db.good;
// replacing the extension instead would lose the .db that the companion files keep.
fs::path withSuffix(const fs::path& path, const std::string& suffix) { return fs::path(path) += suffix; }

// The store is a local, so its connection is closed on return and callers look at files nobody
// holds open. A failed ASSERT leaves only this function: the test is marked failed, but the caller
// still runs on.
void saveCoins(const fs::path& path, std::int32_t coins) {
    ProgressStore store(std::make_unique<SqliteBackend>(path));
    store.setInt("coins", coins);
    ASSERT_TRUE(store.flush());
}

using FolderContents = std::map<std::string, std::string>;

// A snapshot keyed by file name and holding the full bytes, so a change that keeps size and time
// the same still shows when two of them are compared.
FolderContents contentsOf(const fs::path& folder) {
    FolderContents contents;
    for (const auto& entry : fs::directory_iterator(folder)) {
        contents[entry.path().filename().string()] = readBytes(entry.path());
    }
    return contents;
}

// Every file is still there with the same bytes, and nothing new appeared but the empty -wal or -shm an
// attempt to read a WAL database leaves: no file moved aside, restored or created.
void expectUntouched(const FolderContents& before, const fs::path& folder) {
    const FolderContents after = contentsOf(folder);
    for (const auto& [name, bytes] : before) {
        const auto found = after.find(name);
        // This has to be an ASSERT, since the next line dereferences the iterator.
        ASSERT_NE(found, after.end()) << name << " is gone";
        // Compared with == inside EXPECT_TRUE so that a mismatch prints the file's name and not
        // two whole binary databases.
        EXPECT_TRUE(found->second == bytes) << name << " was changed";
    }
    for (const auto& [name, bytes] : after) {
        if (before.contains(name)) continue;
        const bool emptyCompanion = bytes.empty() && (name.ends_with("-wal") || name.ends_with("-shm"));
        EXPECT_TRUE(emptyCompanion) << name << " appeared (" << bytes.size() << " bytes)";
    }
}

// One way for the disk to fail: calls of the given operation return resultCode, and the text of
// the resulting exception must contain reason.
struct DiskFault {
    std::string name;
    FaultVfs::Operation operation;
    int resultCode;
    std::string reason;  // what the error must say
};

// GoogleTest finds this overload through the parameter's namespace and prints the name in place of
// the struct's raw bytes.
void PrintTo(const DiskFault& param, std::ostream* out) { *out << param.name; }

enum class Situation { IntactSave, SaveMissingBesideItsGoodCopy };

void PrintTo(Situation situation, std::ostream* out) {
    *out << (situation == Situation::IntactSave ? "an intact save" : "a save missing beside its good copy");
}

class OpenOnAFailingDisk : public ::testing::TestWithParam<std::tuple<DiskFault, Situation>> {};

TEST_P(OpenOnAFailingDisk, ReportsTheReasonAndLeavesEveryFileAsItWas) {
    const auto& [fault, situation] = GetParam();
    TempDir dir;
    const auto path = dir / "progress.db";
    saveCoins(path, 2);
    // Only the main file goes and its .good stays, so the constructor has to restore and meets the
    // fault on that path instead of on a plain open.
    if (situation == Situation::SaveMissingBesideItsGoodCopy) fs::remove(path);
    // Taken after the removal, so in the missing-save situation a progress.db that turns up during
    // the failed open counts as a new file and fails the comparison.
    const FolderContents before = contentsOf(dir.path());
    {
        // Installed only after the save was written on a working disk, and gone at the end of this
        // block, so the reopening further down meets no fault.
        FaultVfs vfs;
        vfs.fail(fault.operation, fault.resultCode);
        LogCapture log;
        try {
            SqliteBackend backend(path);
            ADD_FAILURE() << "opened on a failing disk\n" << log.dump();
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(path.string()));
            EXPECT_THAT(error.what(), HasSubstr(fault.reason));
        }
        // Without this the test could pass on an exception that had nothing to do with the
        // injected fault.
        EXPECT_GT(vfs.failedCalls(), 0) << "the fault was never met";
        EXPECT_EQ(log.count(log::Level::Error, {"moved"}), 0) << log.dump();
    }
    // Must come before the reopening below, which may restore the missing save and so change the
    // folder legitimately.
    expectUntouched(before, dir.path());

    // Once the disk works again the save is all there.
    ProgressStore store(std::make_unique<SqliteBackend>(path));
    // Where the save had been removed, this 2 can only have come from the good copy.
    EXPECT_EQ(store.getInt("coins"), 2);
}

// Three faults combined with two situations give six tests. Each generated name joins both parts,
// as in ReadsFailOnAnIntactSave, because test names within a suite must be unique.
INSTANTIATE_TEST_SUITE_P(
    Faults, OpenOnAFailingDisk,
    ::testing::Combine(
        ::testing::Values(
            // What a nearly full disk does: the shared-memory index of the WAL cannot be given its pages.
            DiskFault{"SharedMemoryCannotGrow", FaultVfs::Operation::ShmMap, SQLITE_IOERR_SHMSIZE, "disk I/O error"},
            DiskFault{"ReadsFail", FaultVfs::Operation::Read, SQLITE_IOERR_READ, "disk I/O error"},
            DiskFault{"FilesCannotBeOpened", FaultVfs::Operation::Open, SQLITE_CANTOPEN, "unable to open"}),
        ::testing::Values(Situation::IntactSave, Situation::SaveMissingBesideItsGoodCopy)),
    [](const auto& testCase) {
        return std::get<0>(testCase.param).name +
               (std::get<1>(testCase.param) == Situation::IntactSave ? "OnAnIntactSave" : "OnRestoringTheGoodCopy");
    });

TEST(SqliteDiskFault, FullDiskFailsTheFlushKeepsTheChangesPendingAndChangesNeitherFile) {
    TempDir dir;
    const auto path = dir / "progress.db";
    const auto goodCopy = withSuffix(path, ".good");
    saveCoins(path, 2);
    FaultVfs vfs;  // before the store: its connection must close while the VFS is still there
    ProgressStore store(std::make_unique<SqliteBackend>(path));
    // Both snapshots are taken after opening and before the fault is set, so any difference found
    // later comes from the failed flush alone.
    const std::string saveBefore = readBytes(path);
    const std::string goodCopyBefore = readBytes(goodCopy);

    vfs.fail(FaultVfs::Operation::Write, SQLITE_FULL);
    store.setInt("coins", 3);
    {
        LogCapture log;
        EXPECT_FALSE(store.flush());
        EXPECT_TRUE(log.has(log::Level::Error, {path.string(), "database or disk is full", "stay pending"}))
            << log.dump();
    }
    EXPECT_GT(vfs.failedCalls(), 0);
    EXPECT_TRUE(store.hasPendingChanges());
    EXPECT_TRUE(readBytes(path) == saveBefore);
    EXPECT_TRUE(readBytes(goodCopy) == goodCopyBefore);
    // The byte comparison covers progress.db alone, while a WAL commit lands in the -wal first.
    // Reading through a second connection takes the log into account and shows that no part of the
    // 3 was committed.
    EXPECT_EQ(testing::RawDatabase(path).queryText("SELECT value FROM progress WHERE key='coins'"), "2");

    vfs.heal();
    // Nothing is set again after the failure, so the 3 found below is the change that stayed
    // pending.
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(testing::RawDatabase(path).queryText("SELECT value FROM progress WHERE key='coins'"), "3");
    EXPECT_EQ(testing::RawDatabase(goodCopy).queryText("SELECT value FROM progress WHERE key='coins'"), "3");
}

// File modes an ordinary user meets; the opening runs in a child that cannot override them, even as root.
struct Permissions {
    std::string name;
    // Gets the path of the save, not of its folder, and runs once the save and its good copy have
    // been written.
    std::function<void(const fs::path& save)> restrict;
    std::string reason;
};

void PrintTo(const Permissions& param, std::ostream* out) { *out << param.name; }

class OpenWithoutPermission : public ::testing::TestWithParam<Permissions> {};

TEST_P(OpenWithoutPermission, ReportsTheReasonAndLeavesEveryFileAsItWas) {
    TempDir dir;
    const auto folder = dir / "save";
    const auto path = folder / "progress.db";
    saveCoins(path, 2);
    GetParam().restrict(path);
    const FolderContents before = contentsOf(folder);

    // The exit code tells the endings apart: 1 is the expected refusal, 0 means the save opened,
    // and 2 means the child could still override file modes, so its result would prove nothing.
    const testing::ChildResult opening = testing::runInChild([&](std::string& output) {
        if (!testing::dropPermissionOverride()) {
            output = "cannot drop the capabilities";
            return 2;
        }
        try {
            SqliteBackend backend(path);
            output = "opened";
            return 0;
        } catch (const std::runtime_error& error) {
            output = error.what();
            return 1;
        }
    });
    // The modes are given back before the comparison, which could not read a file of mode 0 as an
    // ordinary user; nor could anything be deleted from a folder left at 0555.
    fs::permissions(folder, fs::perms::owner_all);
    for (const auto& entry : fs::directory_iterator(folder)) fs::permissions(entry.path(), fs::perms::owner_all);

    EXPECT_EQ(opening.exitCode, 1) << opening.output;
    EXPECT_THAT(opening.output, HasSubstr(GetParam().reason));
    expectUntouched(before, folder);
}

// Mode 0555 lets the folder be listed and entered but no file be created in it, 0444 lets the save
// be read but not written, and 0 denies both, which is why the expected reasons differ.
INSTANTIATE_TEST_SUITE_P(
    Modes, OpenWithoutPermission,
    ::testing::Values(
        Permissions{"SaveFolderReadOnly",
                    [](const fs::path& save) { ::chmod(save.parent_path().c_str(), 0555); },
                    "the save folder is not writable"},
        Permissions{"SaveFileReadOnly", [](const fs::path& save) { ::chmod(save.c_str(), 0444); }, "read-only"},
        Permissions{"SaveFileUnreadable", [](const fs::path& save) { ::chmod(save.c_str(), 0); },
                    "Permission denied"},
        Permissions{"GoodCopyUnreadableWhileTheSaveIsMissing",
                    [](const fs::path& save) {
                        // With the save gone the opening turns to the good copy, so it is the good
                        // copy's mode that is met.
                        fs::remove(save);
                        ::chmod(withSuffix(save, ".good").c_str(), 0);
                    },
                    "Permission denied"}),
    [](const auto& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace engine

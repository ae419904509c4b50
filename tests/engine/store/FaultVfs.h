#pragma once
// An SQLite VFS over the platform's own that fails chosen file operations with a chosen result code, to put
// the store on a full or failing disk without needing one. While alive it is the default VFS, so the code
// under test uses it without knowing.

#include <sqlite3.h>

#include <array>
#include <functional>
#include <string_view>

namespace engine::testing {

class FaultVfs {
public:
    enum class Operation { Open, Read, Write, Sync, ShmMap, Count };

    FaultVfs();
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    // From now on every call of `operation`, on any file, fails with `resultCode`.
    void fail(Operation operation, int resultCode) { failWith_[index(operation)] = resultCode; }
    // Every operation works again.
    void heal() { failWith_.fill(SQLITE_OK); }
    // Called before every write and sync, with the file's name: a test can end the process at that point.
    void beforeWriteOrSync(std::function<void(Operation, std::string_view file)> hook) { hook_ = std::move(hook); }
    void notify(Operation operation, const char* file) {
        if (hook_) hook_(operation, file != nullptr ? file : "");
    }
    // How many calls were failed so far, so a test can tell that its fault was really met.
    int failedCalls() const { return failedCalls_; }

    // Used by the VFS callbacks: the code a call of `operation` must fail with, or SQLITE_OK.
    int injectedResult(Operation operation);
    sqlite3_vfs& real() const { return *real_; }

private:
    static constexpr int index(Operation operation) { return static_cast<int>(operation); }

    sqlite3_vfs* real_;
    sqlite3_vfs vfs_{};
    std::array<int, static_cast<int>(Operation::Count)> failWith_{};
    int failedCalls_ = 0;
    std::function<void(Operation, std::string_view)> hook_;
};

}  // namespace engine::testing

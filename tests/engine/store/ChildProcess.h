#pragma once
// Running a piece of a test in a child process: to hold a lock as another program would, or to meet file
// permissions as an ordinary user does even when the tests run as root.

#include <functional>
#include <string>
#include <utility>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine::testing {

// Drops the capabilities that let root ignore file modes, so a folder made read-only is read-only to this
// process too. A no-op for a process that never had them.
inline bool dropPermissionOverride() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        data[capability / 32].effective &= ~(1u << (capability % 32));
        data[capability / 32].permitted &= ~(1u << (capability % 32));
    }
    return syscall(SYS_capset, &header, data) == 0;
}

struct ChildResult {
    int exitCode = -1;   // -1 when the child did not exit normally
    std::string output;  // what the child wrote to its pipe
};

// A forked child running `body`, which never returns into the test runner; `body` writes what the parent
// should see into its string argument and returns the exit code. Starting several before waiting for any
// runs them at the same time.
class ChildProcess {
public:
    explicit ChildProcess(const std::function<int(std::string&)>& body) {
        if (::pipe(pipe_) != 0) return;
        pid_ = ::fork();
        if (pid_ != 0) {
            ::close(pipe_[1]);
            return;
        }
        ::close(pipe_[0]);
        int code = 99;
        std::string output;
        try {
            code = body(output);
        } catch (...) {
            output += "<the child threw>";
        }
        if (::write(pipe_[1], output.data(), output.size()) < 0) code = 98;
        ::_exit(code);
    }
    ~ChildProcess() {
        if (pid_ > 0) wait();
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Waits for the child to end.
    ChildResult wait() {
        ChildResult result;
        if (pid_ <= 0) return result;
        char buffer[4096];
        for (ssize_t n; (n = ::read(pipe_[0], buffer, sizeof buffer)) > 0;) {
            result.output.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(pipe_[0]);
        int status = 0;
        if (::waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
        pid_ = -1;
        return result;
    }

private:
    int pipe_[2]{-1, -1};
    pid_t pid_ = -1;
};

inline ChildResult runInChild(const std::function<int(std::string&)>& body) { return ChildProcess(body).wait(); }

}  // namespace engine::testing

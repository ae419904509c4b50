/*
 * Starts BRAWLER_BINARY as a child process with its output sent to a log file, waits for it to
 * end, then reads the log back and deletes it. TempDir supplies a folder that lives as long as the
 * test's variable, for the save and input files passed to that process.
 */
#pragma once
// Runs the real game binary as a player or a CI job would, capturing its exit code and output.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace app::testing {

struct RunOutput {
    // Stays -1 if the process could not be started.
    int exitCode = -1;
    std::string out;  // standard output and standard error together
};

inline RunOutput runBinary(const std::vector<std::string>& args) {
    // The process id keeps test processes running side by side from sharing a log. Calls within
    // one process reuse the name one after another.
    const std::filesystem::path log =
        std::filesystem::temp_directory_path() / ("brawler-run-" + std::to_string(::getpid()) + ".log");
    std::vector<std::string> argv{BRAWLER_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    // These pointers lead into the strings of argv, which must not change until the process has
    // started. The list has to end with a null.
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must come after the open: it makes standard error share the opened file and its write
    // position, so the two streams do not overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    RunOutput result;
    if (posix_spawn(&pid, BRAWLER_BINARY, &actions, nullptr, raw.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A process ended by a signal gives 128 plus its number, as in a shell: 134 for an abort,
        // signal 6.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    result.out = text.str();
    std::filesystem::remove(log);
    return result;
}

// A fresh folder for one test's save, removed afterwards.
struct TempDir {
    TempDir() {
        // The process id separates test programs, and the counter separates folders within one.
        path = std::filesystem::temp_directory_path() /
               ("brawler-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path path;
};

}  // namespace app::testing

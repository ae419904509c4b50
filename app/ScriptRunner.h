#pragma once
// Runs an automation script against the game, a few commands after every frame.
//
// A script is one command a line; blank lines and comments are skipped (see ScriptLine.h for words, quotes and
// comments, BuiltinScriptCommands.h for the commands). The whole script is parsed when it loads, so a mistake
// anywhere is reported before anything runs.

#include "app/BuiltinScriptCommands.h"
#include "app/Parsed.h"
#include "app/ScriptCommandRegistry.h"
#include "app/ScriptContext.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class ScriptStatus {
    Running,   // a command is waiting; call step() again after the next frame
    Finished,  // the last command is done: success
    Quit,      // `quit` ran: success, and the run should end
    Playing,   // `play` ran: success, and the run goes on with the player at the controls
    Failed,    // a command failed; see failureMessage()
};

class ScriptRunner {
public:
    // Far above any real script; a file or line beyond them is refused with the reason.
    static constexpr std::size_t MaxScriptBytes = 1u << 20;
    static constexpr std::size_t MaxLineBytes = 4096;

    // Reads and parses the file. On failure the error holds every problem in it, one a line, each as
    // "file:line: what is wrong", or says why the file could not be read.
    static Parsed<ScriptRunner> loadFile(const std::filesystem::path& path,
                                         const ScriptCommandRegistry& commands = builtinScriptCommands());

    // Parses script text; name stands for the file in messages.
    static Parsed<ScriptRunner> loadText(std::string_view text, std::string name,
                                         const ScriptCommandRegistry& commands = builtinScriptCommands());

    // Call once after every frame, starting after the first. Runs commands in order until one has to wait,
    // the script ends, `quit` runs or a command fails. Once the script is over it does nothing and returns
    // the same status again.
    ScriptStatus step(ScriptContext& context);

    ScriptStatus status() const { return status_; }
    // When Failed: "file:line: what failed", e.g. "run.script:12: expect ... failed: value was 15".
    const std::string& failureMessage() const { return failure_; }
    const std::string& name() const { return name_; }

private:
    struct NumberedStep {
        std::size_t lineNumber;
        std::unique_ptr<ScriptStep> step;
    };

    ScriptRunner() = default;

    std::string name_;
    std::vector<NumberedStep> steps_;
    std::size_t next_ = 0;         // the step running or about to start
    bool nextStarted_ = false;     // whether steps_[next_] has started and is waiting
    ScriptStatus status_ = ScriptStatus::Running;
    std::string failure_;
};

}  // namespace app

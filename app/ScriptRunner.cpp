/*
 * Loads a script into numbered steps and then plays them against a ScriptContext. loadFile reads
 * the bytes and hands them to loadText, which splits and parses each line and yields a runner only
 * if no line had an error. After that, step is called repeatedly: it carries on from next_ and
 * returns when a step has to wait or the script ends.
 */
#include "app/ScriptRunner.h"

#include "engine/core/Printable.h"

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

namespace app {

Parsed<ScriptRunner> ScriptRunner::loadFile(const std::filesystem::path& path, const ScriptCommandRegistry& commands) {
    std::error_code status;
    // Checked separately because on some platforms a folder opens as a stream and fails only on
    // reading. The error code keeps a failing check from throwing; a missing path goes on to the
    // open below.
    if (std::filesystem::is_directory(path, status)) {
        return Parsed<ScriptRunner>::failure("cannot open script " + path.string() + ": it is a folder");
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::error_code error(errno, std::generic_category());
        return Parsed<ScriptRunner>::failure("cannot open script " + path.string() + ": " + error.message());
    }
    // Read in pieces up to the cap, so that /dev/zero or a wrong file is refused instead of filling memory.
    std::string text;
    char buffer[1 << 14];
    // The last piece is usually short, which makes read fail although bytes arrived; gcount keeps
    // them. A 20000-byte file comes as 16384, then 3616, then 0, which ends the loop.
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(file.gcount()));
        if (text.size() > MaxScriptBytes) {
            return Parsed<ScriptRunner>::failure("script " + path.string() + " is larger than " +
                                                 std::to_string(MaxScriptBytes) + " bytes");
        }
    }
    // Reaching the end also sets the fail bit, so only the bad bit tells a real read error.
    if (file.bad()) {
        return Parsed<ScriptRunner>::failure("cannot read script " + path.string());
    }
    return loadText(text, path.string(), commands);
}

Parsed<ScriptRunner> ScriptRunner::loadText(std::string_view text, std::string name,
                                            const ScriptCommandRegistry& commands) {
    ScriptRunner runner;
    runner.name_ = std::move(name);
    std::string errors;
    std::size_t lineNumber = 0;
    std::size_t lineStart = 0;
    // A byte-order mark, as some editors write one, is not part of the first command.
    if (text.starts_with("\xEF\xBB\xBF")) {
        lineStart = 3;
    }
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) {
            lineEnd = text.size();
        }
        ++lineNumber;
        std::string_view lineText = text.substr(lineStart, lineEnd - lineStart);
        // Moved on before any check, so each continue below goes to the next line. For a last line
        // without '\n' this becomes size + 1 and ends the loop.
        lineStart = lineEnd + 1;
        if (lineText.size() > MaxLineBytes) {
            errors += (errors.empty() ? "" : "\n") + runner.name_ + ":" + std::to_string(lineNumber) +
                      ": the line is longer than " + std::to_string(MaxLineBytes) + " bytes";
            // One bad line does not stop the loading; the rest are still checked, so a single run
            // reports all errors.
            continue;
        }

        auto line = splitScriptLine(lineText);
        StepParse parsed = StepParse::failure(line.error);
        if (line) {
            if (line.value->words.empty()) {
                continue;
            }
            parsed = commands.parseLine(*line.value);
            // step calls through this pointer without a check, so a null step must not get into
            // steps_.
            if (parsed && *parsed.value == nullptr) {
                parsed = StepParse::failure("the command " + line.value->words[0].text + " made no step");
            }
        }
        if (!parsed) {
            // The message may quote the line, which may hold any bytes.
            errors += (errors.empty() ? "" : "\n") + runner.name_ + ":" + std::to_string(lineNumber) + ": " +
                      engine::printable(parsed.error);
            continue;
        }
        runner.steps_.push_back({lineNumber, std::move(*parsed.value)});
    }
    if (!errors.empty()) {
        return Parsed<ScriptRunner>::failure(errors);
    }
    return Parsed<ScriptRunner>::success(std::move(runner));
}

// Runs as many steps as it can in one call: steps that finish at once follow each other without a
// pause. A step gets start once and, if it waits, update on each later call until it ends. Once
// status_ is no longer Running, further calls do nothing but return it.
ScriptStatus ScriptRunner::step(ScriptContext& context) {
    while (status_ == ScriptStatus::Running) {
        // Also covers a script with no steps, which finishes on the first call.
        if (next_ == steps_.size()) {
            status_ = ScriptStatus::Finished;
            break;
        }
        NumberedStep& current = steps_[next_];
        StepOutcome outcome = nextStarted_ ? current.step->update(context) : current.step->start(context);
        switch (outcome.status) {
        case StepStatus::Done:
            ++next_;
            nextStarted_ = false;
            break;
        case StepStatus::Waiting:
            // Remembers that this step has begun, so the next call resumes it with update instead
            // of starting it again.
            nextStarted_ = true;
            return status_;
        case StepStatus::Failed:
            status_ = ScriptStatus::Failed;
            failure_ = name_ + ":" + std::to_string(current.lineNumber) + ": " + outcome.failure;
            break;
        case StepStatus::Quit:
            status_ = ScriptStatus::Quit;
            break;
        case StepStatus::Play:
            status_ = ScriptStatus::Playing;
            break;
        }
    }
    return status_;
}

}  // namespace app

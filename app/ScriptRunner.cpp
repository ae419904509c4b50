#include "app/ScriptRunner.h"

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

namespace app {

Parsed<ScriptRunner> ScriptRunner::loadFile(const std::filesystem::path& path, const ScriptCommandRegistry& commands) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::error_code error(errno, std::generic_category());
        return Parsed<ScriptRunner>::failure("cannot open script " + path.string() + ": " + error.message());
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        return Parsed<ScriptRunner>::failure("cannot read script " + path.string());
    }
    return loadText(text.str(), path.string(), commands);
}

Parsed<ScriptRunner> ScriptRunner::loadText(std::string_view text, std::string name,
                                            const ScriptCommandRegistry& commands) {
    ScriptRunner runner;
    runner.name_ = std::move(name);
    std::string errors;
    std::size_t lineNumber = 0;
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) {
            lineEnd = text.size();
        }
        ++lineNumber;
        std::string_view lineText = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;

        auto line = splitScriptLine(lineText);
        StepParse parsed = StepParse::failure(line.error);
        if (line) {
            if (line.value->words.empty()) {
                continue;
            }
            parsed = commands.parseLine(*line.value);
            if (parsed && *parsed.value == nullptr) {
                parsed = StepParse::failure("the command " + line.value->words[0].text + " made no step");
            }
        }
        if (!parsed) {
            errors += (errors.empty() ? "" : "\n") + runner.name_ + ":" + std::to_string(lineNumber) + ": " +
                      parsed.error;
            continue;
        }
        runner.steps_.push_back({lineNumber, std::move(*parsed.value)});
    }
    if (!errors.empty()) {
        return Parsed<ScriptRunner>::failure(errors);
    }
    return Parsed<ScriptRunner>::success(std::move(runner));
}

ScriptStatus ScriptRunner::step(ScriptContext& context) {
    while (status_ == ScriptStatus::Running) {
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

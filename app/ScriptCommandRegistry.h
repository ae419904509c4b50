#pragma once
// The verbs a script may use, each with the function that turns a line into a step. New commands are added by
// registering a verb; the runner itself knows no verb.

#include "app/Parsed.h"
#include "app/ScriptLine.h"
#include "app/ScriptStep.h"

#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// A parsed step, or what is wrong with the line (without file and line number; the runner adds them).
using StepParse = Parsed<std::unique_ptr<ScriptStep>>;

// One command: how to write it, how many words may follow the verb, and how to parse the line.
struct ScriptCommand {
    static constexpr std::size_t AnyCount = std::numeric_limits<std::size_t>::max();

    std::string usage;         // as the help and the argument-count error show it: "frames N"
    std::size_t minArguments;  // words after the verb
    std::size_t maxArguments;  // AnyCount for no limit
    // Gets the whole line (words[0] is the verb) once its argument count has been checked.
    std::function<StepParse(const ScriptLine& line)> parse;
};

class ScriptCommandRegistry {
public:
    // Adds a verb; false, and nothing changes, when the verb is already registered.
    [[nodiscard]] bool add(std::string verb, ScriptCommand command);
    // Adds one of the program's own verbs; the same verb twice is a programming error (std::logic_error).
    void addBuiltin(std::string verb, ScriptCommand command);

    // The command for the verb, or nullptr.
    const ScriptCommand* find(std::string_view verb) const;

    // Every registered verb, sorted.
    std::vector<std::string> verbs() const;

    // Parses a non-blank line: finds its verb, checks the argument count, then hands it to the command.
    StepParse parseLine(const ScriptLine& line) const;

private:
    std::map<std::string, ScriptCommand, std::less<>> commands_;
};

}  // namespace app

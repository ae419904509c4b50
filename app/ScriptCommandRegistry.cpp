/*
 * Keeps the map from verb to command and uses it to turn a split line into a step. Registration
 * fills the map through add, and parseLine then looks up the first word, checks the argument count
 * and calls the command's own parse function. Bad script input comes back as a StepParse failure,
 * while a verb registered twice through addBuiltin throws.
 */
#include "app/ScriptCommandRegistry.h"

#include <stdexcept>
#include <utility>

namespace app {

bool ScriptCommandRegistry::add(std::string verb, ScriptCommand command) {
    return commands_.try_emplace(std::move(verb), std::move(command)).second;
}

void ScriptCommandRegistry::addBuiltin(std::string verb, ScriptCommand command) {
    // Copied before the move below, because the error message still needs the verb.
    const std::string name = verb;
    if (!add(std::move(verb), std::move(command)))
        throw std::logic_error("the script command \"" + name + "\" is registered twice");
}

const ScriptCommand* ScriptCommandRegistry::find(std::string_view verb) const {
    auto found = commands_.find(verb);
    return found == commands_.end() ? nullptr : &found->second;
}

std::vector<std::string> ScriptCommandRegistry::verbs() const {
    std::vector<std::string> names;
    for (const auto& entry : commands_) {
        names.push_back(entry.first);
    }
    return names;
}

StepParse ScriptCommandRegistry::parseLine(const ScriptLine& line) const {
    // The line must have at least one word; at() throws std::out_of_range on an empty one.
    const ScriptWord& verb = line.words.at(0);
    const ScriptCommand* command = verb.quoted ? nullptr : find(verb.text);
    if (verb.quoted) {
        return StepParse::failure("a command is a plain word, not quoted: \"" + verb.text + "\"");
    }
    if (command == nullptr) {
        std::string known;
        for (const auto& entry : commands_) {
            known += (known.empty() ? "" : ", ") + entry.first;
        }
        return StepParse::failure("unknown command \"" + verb.text + "\" (known: " + known + ")");
    }
    // Parsers index words unchecked and rely on this test: spawn reads words[5], so "spawn A B 1
    // 2", with 4 arguments, must stop here.
    std::size_t arguments = line.words.size() - 1;
    if (arguments < command->minArguments || arguments > command->maxArguments) {
        return StepParse::failure("wrong number of arguments for " + verb.text + " (" + std::to_string(arguments) +
                                  " given; usage: " + command->usage + ")");
    }
    return command->parse(line);
}

}  // namespace app

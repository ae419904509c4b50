// The test hook of scripts: call PATH COMPONENT.OPERATION [ARGUMENT] calls a described operation directly, as
// a button's binding would, for a flow that no player control reaches yet (the level's end before anything
// in the level can bring it about). A script that plays as a player does never needs it.

#include "app/BuiltinScriptCommands.h"

#include <utility>

namespace app {
namespace {

class CallStep final : public ScriptStep {
public:
    CallStep(std::string text, std::string path, std::string component, std::string operation, std::string argument)
        : text_(std::move(text)), path_(std::move(path)), component_(std::move(component)),
          operation_(std::move(operation)), argument_(std::move(argument)) {}

    StepOutcome start(ScriptContext& context) override {
        const std::string why = context.callOperation(path_, component_, operation_, argument_);
        return why.empty() ? StepOutcome::done() : StepOutcome::failed(text_ + " failed: " + why);
    }

private:
    std::string text_;
    std::string path_;
    std::string component_;
    std::string operation_;
    std::string argument_;
};

StepParse parseCall(const ScriptLine& line) {
    const std::string& target = line.words[2].text;
    const std::size_t dot = target.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == target.size())
        return StepParse::failure("call needs COMPONENT.OPERATION after the path, found \"" + target + "\"");
    std::string argument = line.words.size() > 3 ? line.words[3].text : std::string{};
    return StepParse::success(std::make_unique<CallStep>(line.code, line.words[1].text, target.substr(0, dot),
                                                         target.substr(dot + 1), std::move(argument)));
}

}  // namespace

void addCallScriptCommand(ScriptCommandRegistry& registry) {
    registry.addBuiltin("call", {"call PATH COMPONENT.OPERATION [ARGUMENT]", 2, 3, parseCall});
}

}  // namespace app

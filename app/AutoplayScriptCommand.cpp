// autoplay on|off: the bot plays the fighter from the next frame on, or lets go of every control it holds.

#include "app/BuiltinScriptCommands.h"

namespace app {
namespace {

class AutoplayStep final : public ScriptStep {
public:
    AutoplayStep(std::string text, bool on) : text_(std::move(text)), on_(on) {}

    StepOutcome start(ScriptContext& context) override {
        const std::string problem = context.setAutoplay(on_);
        return problem.empty() ? StepOutcome::done() : StepOutcome::failed(text_ + " failed: " + problem);
    }

private:
    std::string text_;
    bool on_;
};

StepParse parseAutoplay(const ScriptLine& line) {
    const std::string& what = line.words[1].text;
    if (what != "on" && what != "off") return StepParse::failure("autoplay takes on or off");
    return StepParse::success(std::make_unique<AutoplayStep>(std::string(line.code), what == "on"));
}

}  // namespace

void addAutoplayScriptCommand(ScriptCommandRegistry& registry) {
    registry.addBuiltin("autoplay", {"autoplay on|off", 1, 1, parseAutoplay});
}

}  // namespace app

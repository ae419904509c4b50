#pragma once
// One command of a loaded script, ready to run: parsed once when the script loads, then run frame by frame.

#include "app/ScriptContext.h"

#include <string>
#include <utility>

namespace app {

enum class StepStatus {
    Done,     // go on with the next command in the same frame
    Waiting,  // run this step again after the next frame
    Failed,   // stop the script; the outcome says why
    Quit,     // stop the script and the run, successfully
    Play,     // stop the script successfully; the run goes on in the player's hands
};

// What one run of a step came to.
struct StepOutcome {
    StepStatus status = StepStatus::Done;
    std::string failure;  // when Failed: the command and what went wrong, e.g. "expect ... failed: value was 15"

    static StepOutcome done() { return {}; }
    static StepOutcome waiting() { return {StepStatus::Waiting, {}}; }
    static StepOutcome quit() { return {StepStatus::Quit, {}}; }
    static StepOutcome play() { return {StepStatus::Play, {}}; }
    static StepOutcome failed(std::string why) { return {StepStatus::Failed, std::move(why)}; }
};

// A step runs once per script run: start() when the script reaches it, then update() after each later frame
// for as long as it keeps returning Waiting.
class ScriptStep {
public:
    virtual ~ScriptStep() = default;
    // Runs in the frame the script reaches this step.
    virtual StepOutcome start(ScriptContext& context) = 0;
    // Runs after every later frame while the step waits. Steps that never wait need not override it.
    virtual StepOutcome update(ScriptContext&) { return StepOutcome::done(); }
};

}  // namespace app

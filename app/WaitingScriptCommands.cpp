// The built-in commands that wait: load, frames, wait, until.

#include "app/BuiltinScriptCommands.h"
#include "app/ScriptExpression.h"
#include "app/StrictNumber.h"

#include <utility>

namespace app {
namespace {

// A load that never becomes active would otherwise hang a scripted run for good.
constexpr double LoadTimeoutSeconds = 60.0;
// Applies when `until` is given no TIMEOUT word.
constexpr double DefaultUntilTimeoutSeconds = 10.0;

std::string formatSeconds(double seconds) {
    return describeScriptValue(seconds) + " s";
}

// Zero passes, since `wait 0` is legal; parseUntil refuses it separately. Negative numbers and
// text such as "5s" give nothing.
std::optional<double> parseSeconds(const ScriptWord& word) {
    auto seconds = parseFiniteNumber<double>(word.text);
    return seconds && *seconds >= 0.0 ? seconds : std::nullopt;
}

// Requests the scene once in start(), then polls the context from update() until the load fails,
// finishes or runs out of time.
class LoadStep final : public ScriptStep {
public:
    explicit LoadStep(std::string scene) : scene_(std::move(scene)) {}

    StepOutcome start(ScriptContext& context) override {
        std::string error = context.requestSceneLoad(scene_);
        if (!error.empty()) {
            return StepOutcome::failed("load " + scene_ + " failed: " + error);
        }
        // Taken after the request is accepted, so time spent inside requestSceneLoad() does not
        // count towards the timeout.
        startTime_ = context.realTime();
        // Polling at once lets a load that is already finished pass on to the next command in the
        // same frame.
        return update(context);
    }

    StepOutcome update(ScriptContext& context) override {
        if (std::string failure = context.sceneLoadFailure(); !failure.empty()) {
            return StepOutcome::failed("load " + scene_ + " failed: " + failure);
        }
        if (context.sceneLoadFinished()) {
            return StepOutcome::done();
        }
        // Tested last, so a load that finishes in the very frame the limit is reached still
        // succeeds.
        if (context.realTime() - startTime_ >= LoadTimeoutSeconds) {
            return StepOutcome::failed("load " + scene_ + " did not finish within " +
                                       formatSeconds(LoadTimeoutSeconds));
        }
        return StepOutcome::waiting();
    }

private:
    std::string scene_;
    double startTime_ = 0.0;
};

// Counts frames, whatever their length. For `frames 2`, start() waits with 2 left, the first
// update() leaves 1 and waits, and the second reaches 0 and is done.
class FramesStep final : public ScriptStep {
public:
    explicit FramesStep(std::int64_t frames) : remaining_(frames) {}

    StepOutcome start(ScriptContext&) override {
        // Zero has to end here: update() subtracts before it compares, so from 0 it would go to -1
        // and keep waiting.
        return remaining_ == 0 ? StepOutcome::done() : StepOutcome::waiting();
    }

    // Called once after each frame, so each call is one frame gone.
    StepOutcome update(ScriptContext&) override {
        return --remaining_ == 0 ? StepOutcome::done() : StepOutcome::waiting();
    }

private:
    std::int64_t remaining_;
};

// Waits by real time but looks only once a frame, so it ends on the first frame at or past the
// duration. With frames 0.02 s apart, `wait 0.05` ends at 0.06 s.
class WaitStep final : public ScriptStep {
public:
    explicit WaitStep(double seconds) : seconds_(seconds) {}

    StepOutcome start(ScriptContext& context) override {
        startTime_ = context.realTime();
        return update(context);
    }

    StepOutcome update(ScriptContext& context) override {
        return context.realTime() - startTime_ >= seconds_ ? StepOutcome::done() : StepOutcome::waiting();
    }

private:
    double seconds_;
    double startTime_ = 0.0;
};

// Evaluates its condition in the frame the script reaches it and again after each later frame,
// until it holds, cannot be compared or times out.
class UntilStep final : public ScriptStep {
public:
    UntilStep(ScriptExpression condition, double timeout) : condition_(std::move(condition)), timeout_(timeout) {}

    StepOutcome start(ScriptContext& context) override {
        startTime_ = context.realTime();
        return update(context);
    }

    // An unreadable value is waited out like a false condition: the object may not have been spawned yet.
    // A type mismatch cannot go away, so it fails at once.
    StepOutcome update(ScriptContext& context) override {
        // Evaluated before the clock is looked at, so a condition that comes true in the frame the
        // time runs out counts as success. The outcome also supplies the explanation in both
        // failure messages.
        last_ = condition_.evaluate(context);
        if (last_.verdict == Verdict::Holds) {
            return StepOutcome::done();
        }
        if (last_.verdict == Verdict::TypeMismatch) {
            return StepOutcome::failed("until " + condition_.text() + " failed: " + condition_.explain(last_));
        }
        if (context.realTime() - startTime_ >= timeout_) {
            return StepOutcome::failed("until " + condition_.text() + " timed out after " + formatSeconds(timeout_) +
                                       ": " + condition_.explain(last_));
        }
        return StepOutcome::waiting();
    }

private:
    ScriptExpression condition_;
    double timeout_;
    double startTime_ = 0.0;
    ExpressionOutcome last_;
};

StepParse parseLoad(const ScriptLine& line) {
    return StepParse::success(std::make_unique<LoadStep>(line.words[1].text));
}

// Reading a signed type lets "-1" parse and then be refused by the range check; "1.5" and "+3"
// already fail to parse. Both get the same message.
StepParse parseFrames(const ScriptLine& line) {
    auto frames = parseWholeNumber<std::int64_t>(line.words[1].text);
    if (!frames || *frames < 0) {
        return StepParse::failure("bad number \"" + line.words[1].text +
                                  "\": frames takes a whole number of 0 or more");
    }
    return StepParse::success(std::make_unique<FramesStep>(*frames));
}

StepParse parseWait(const ScriptLine& line) {
    auto seconds = parseSeconds(line.words[1]);
    if (!seconds) {
        return StepParse::failure("bad number \"" + line.words[1].text + "\": wait takes seconds, 0 or more");
    }
    return StepParse::success(std::make_unique<WaitStep>(*seconds));
}

StepParse parseUntil(const ScriptLine& line) {
    auto condition = ScriptExpression::parse(line, 1);
    if (!condition) {
        return StepParse::failure(condition.error);
    }
    double timeout = DefaultUntilTimeoutSeconds;
    // Five words are the command, the three of the condition and the timeout: in `until score >=
    // 10 5`, words[4] is "5".
    if (line.words.size() == 5) {
        auto seconds = parseSeconds(line.words[4]);
        // A zero timeout would fail on the first look unless the condition already held, so it is
        // refused while parsing.
        if (!seconds || *seconds == 0.0) {
            return StepParse::failure("bad timeout \"" + line.words[4].text + "\": until takes seconds above 0");
        }
        timeout = *seconds;
    }
    return StepParse::success(std::make_unique<UntilStep>(std::move(*condition.value), timeout));
}

}  // namespace

// The two numbers are the fewest and most words after the command name. The parsers index
// line.words by these limits without checking, so change both together.
void addWaitingScriptCommands(ScriptCommandRegistry& registry) {
    registry.addBuiltin("load", {"load SCENE", 1, 1, parseLoad});
    registry.addBuiltin("frames", {"frames N", 1, 1, parseFrames});
    registry.addBuiltin("wait", {"wait SECONDS", 1, 1, parseWait});
    registry.addBuiltin("until", {"until LEFT OP RIGHT [TIMEOUT] (quote LEFT if it has blanks)", 3, 4, parseUntil});
}

}  // namespace app

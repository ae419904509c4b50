// The built-in commands that act at once: expect, store, clock, log, quit, play.

#include "app/BuiltinScriptCommands.h"
#include "app/ScriptExpression.h"
#include "app/StrictNumber.h"

#include <utility>

namespace app {
namespace {

// Evaluates its condition when the step starts, not when the script is parsed, so it judges the
// state left by the steps before it. The only verdict that passes is Holds; whatever else the
// evaluation yields fails the step.
class ExpectStep final : public ScriptStep {
public:
    explicit ExpectStep(ScriptExpression condition) : condition_(std::move(condition)) {}

    StepOutcome start(ScriptContext& context) override {
        ExpressionOutcome outcome = condition_.evaluate(context);
        if (outcome.verdict == Verdict::Holds) {
            return StepOutcome::done();
        }
        // The explanation is built from the outcome just judged, so the message describes the same
        // evaluation that failed instead of a second one.
        return StepOutcome::failed("expect " + condition_.text() + " failed: " + condition_.explain(outcome));
    }

private:
    ScriptExpression condition_;
};

// A step that does one thing to the context and goes on.
template <typename Action>
class ActionStep final : public ScriptStep {
public:
    explicit ActionStep(Action action) : action_(std::move(action)) {}
    StepOutcome start(ScriptContext& context) override { return action_(context); }

private:
    Action action_;
};

// Deduces the type of a lambda, which cannot be written out as a template argument, and wraps it
// in a step. The action must return a StepOutcome, since ActionStep::start hands its result
// straight back.
template <typename Action>
StepParse actionStep(Action action) {
    return StepParse::success(std::make_unique<ActionStep<Action>>(std::move(action)));
}

StepParse parseExpect(const ScriptLine& line) {
    // Word 0 is the command's own name, so the condition begins at word 1.
    auto condition = ScriptExpression::parse(line, 1);
    if (!condition) {
        return StepParse::failure(condition.error);
    }
    return StepParse::success(std::make_unique<ExpectStep>(std::move(*condition.value)));
}

// Reads words 2 to 4 without checking that they exist: parseStore must have confirmed the count of
// five first. Numbers are converted here, so a bad one is reported at parsing and the step holds a
// ready value.
StepParse parseStoreSet(const ScriptLine& line) {
    const std::string& type = line.words[2].text;
    std::string key = line.words[3].text;
    const std::string& text = line.words[4].text;
    if (key.empty()) {
        return StepParse::failure("the store key is empty");
    }
    if (type == "int") {
        auto value = parseWholeNumber<std::int32_t>(text);
        if (!value) {
            return StepParse::failure("bad number \"" + text +
                                      "\": store set int takes a whole number from -2147483648 to 2147483647");
        }
        // The captures are copies, because the step runs after this function and its locals are
        // gone.
        return actionStep([key, number = *value](ScriptContext& context) {
            context.storeSetInt(key, number);
            return StepOutcome::done();
        });
    }
    if (type == "float") {
        auto value = parseFiniteNumber<float>(text);
        if (!value) {
            return StepParse::failure("bad number \"" + text + "\": store set float takes a finite number");
        }
        return actionStep([key, number = *value](ScriptContext& context) {
            context.storeSetFloat(key, number);
            return StepOutcome::done();
        });
    }
    if (type == "string") {
        // Although text is a reference into the line, capturing it by value copies the string. An
        // empty value is accepted here; only the key must be non-empty.
        return actionStep([key, text](ScriptContext& context) {
            context.storeSetString(key, text);
            return StepOutcome::done();
        });
    }
    return StepParse::failure("unknown store type \"" + type + "\" (int, float or string)");
}

StepParse parseStore(const ScriptLine& line) {
    const std::string& action = line.words[1].text;
    if (action == "flush") {
        // The count includes the command word: "store flush" is two words, and "store set int
        // coins 5" is five.
        if (line.words.size() != 2) {
            return StepParse::failure("store flush takes nothing after it");
        }
        // Whether the flush worked is known only when the step runs, so this failure comes from
        // the step and not from the parser.
        return actionStep([](ScriptContext& context) {
            return context.storeFlush() ? StepOutcome::done() : StepOutcome::failed("store flush failed");
        });
    }
    if (action == "set") {
        if (line.words.size() != 5) {
            return StepParse::failure(
                "store set takes a type, a key and a value: store set int|float|string KEY VALUE");
        }
        return parseStoreSet(line);
    }
    return StepParse::failure("unknown store command \"" + action + "\" (set or flush)");
}

StepParse parseClock(const ScriptLine& line) {
    const std::string& action = line.words[1].text;
    if (action == "set") {
        // The date and time is one quoted word; written unquoted, it arrives as two.
        std::string text = line.words[2].text;
        // For example, clock set 2024/01/02 03:04:05 has four words, and the last two are joined
        // again with one blank before parsing.
        if (line.words.size() == 4) {
            text += " " + line.words[3].text;
        }
        auto time = engine::DateTime::parse(text);
        if (!time) {
            return StepParse::failure("bad date and time \"" + text + "\" (expected \"yyyy/MM/dd HH:mm:ss\")");
        }
        return actionStep([time = *time](ScriptContext& context) {
            context.clockSet(time);
            return StepOutcome::done();
        });
    }
    if (action == "advance") {
        // The registration allows a third argument for the sake of an unquoted clock set, so
        // advance has to refuse it itself.
        if (line.words.size() != 3) {
            return StepParse::failure("clock advance takes one number of seconds");
        }
        auto seconds = parseFiniteNumber<double>(line.words[2].text);
        if (!seconds) {
            return StepParse::failure("bad number \"" + line.words[2].text + "\": clock advance takes seconds");
        }
        return actionStep([seconds = *seconds](ScriptContext& context) {
            context.clockAdvance(seconds);
            return StepOutcome::done();
        });
    }
    return StepParse::failure("unknown clock command \"" + action + "\" (set or advance)");
}

StepParse parseLog(const ScriptLine& line) {
    // Copies the line's raw text from word 1 on into a string the step owns, rather than joining
    // the split words.
    return actionStep([text = std::string(line.rawFrom(1))](ScriptContext& context) {
        context.log(text);
        return StepOutcome::done();
    });
}

// Does nothing to the context; the returned outcome alone carries the request, as it does for
// play.
StepParse parseQuit(const ScriptLine&) {
    return actionStep([](ScriptContext&) { return StepOutcome::quit(); });
}

StepParse parsePlay(const ScriptLine&) {
    return actionStep([](ScriptContext&) { return StepOutcome::play(); });
}

}  // namespace

// The two numbers are the fewest and most arguments, not counting the command word, so store's 1
// to 4 means two to five words. The parsers index line.words relying on these minimums: lowering
// one without adding a check to its parser would read past the end.
void addImmediateScriptCommands(ScriptCommandRegistry& registry) {
    registry.addBuiltin("expect", {"expect LEFT OP RIGHT (quote LEFT if it has blanks)", 3, 3, parseExpect});
    registry.addBuiltin("store", {"store set int|float|string KEY VALUE, or store flush", 1, 4, parseStore});
    registry.addBuiltin("clock", {"clock set \"yyyy/MM/dd HH:mm:ss\", or clock advance SECONDS", 2, 3, parseClock});
    registry.addBuiltin("log", {"log TEXT...", 1, ScriptCommand::AnyCount, parseLog});
    registry.addBuiltin("quit", {"quit", 0, 0, parseQuit});
    registry.addBuiltin("play", {"play", 0, 0, parsePlay});
}

}  // namespace app

/*
 * Tests whole scripts: loading text or a file into a runner, then stepping it against a fake
 * context until it finishes, fails, quits or hands over. Loading parses the lines up front and
 * reports the errors together, so a runner exists only for a script that parsed. Each step runs
 * commands until one has to wait or the script ends. Tests move time by setting the context's now
 * between steps, and read the effects back from what the context recorded. The last test adds a
 * command of its own through a copy of the built-in registry.
 */
#include "app/ScriptRunner.h"

#include "FakeScriptContext.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace app {
namespace {

using testing::FakeScriptContext;

// Loads a script that is expected to parse. ASSERT macros cannot be used in a function that
// returns a value, so a parse error is recorded with ADD_FAILURE and an empty script is returned
// in its place. The calling test can then run on without dereferencing a missing runner.
ScriptRunner load(const std::string& text, const ScriptCommandRegistry& commands = builtinScriptCommands()) {
    auto runner = ScriptRunner::loadText(text, "t.script", commands);
    if (!runner) {
        ADD_FAILURE() << runner.error;
        return std::move(*ScriptRunner::loadText("", "t.script").value);
    }
    return std::move(*runner.value);
}

// Steps the script once a frame until it ends; returns how many calls that took.
int runToEnd(ScriptRunner& runner, ScriptContext& context, int maxCalls = 1000) {
    int calls = 0;
    // The limit keeps a script that waits forever from hanging the test run. The call that returns
    // something other than Running leaves the loop uncounted, which is why one is added below.
    while (calls < maxCalls && runner.step(context) == ScriptStatus::Running) {
        ++calls;
    }
    return calls + 1;
}

TEST(ScriptRunnerTest, ReportsEveryParseErrorWithFileAndLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"frames 1\nclikc /Button\n",
         R"(t.script:2: unknown command "clikc" (known: ad, autoplay, call, click, clock, down, drag, expect, focus, frames, key, load, log, pad, play, quit, screenshot, select, spawn, store, until, up, wait))"},
        {"# setup\n\n   # indented comment\nframes\n",
         "t.script:4: wrong number of arguments for frames (0 given; usage: frames N)"},
        {"frames 1 2", "t.script:1: wrong number of arguments for frames (2 given; usage: frames N)"},
        {"\"frames\" 1", R"(t.script:1: a command is a plain word, not quoted: "frames")"},
        {"fr\x01\x9b" "ames 1",
         R"(t.script:1: unknown command "fr\x01\x9bames" (known: ad, autoplay, call, click, clock, down, drag, expect, focus, frames, key, load, log, pad, play, quit, screenshot, select, spawn, store, until, up, wait))"},
        {"frames 1\n" + std::string(ScriptRunner::MaxLineBytes + 1, 'x'),
         "t.script:2: the line is longer than 4096 bytes"},
        {"frames abc", R"(t.script:1: bad number "abc": frames takes a whole number of 0 or more)"},
        {"frames -1", R"(t.script:1: bad number "-1": frames takes a whole number of 0 or more)"},
        {"frames 12abc", R"(t.script:1: bad number "12abc": frames takes a whole number of 0 or more)"},
        {"wait -0.5", R"(t.script:1: bad number "-0.5": wait takes seconds, 0 or more)"},
        {"wait nan", R"(t.script:1: bad number "nan": wait takes seconds, 0 or more)"},
        {"load", "t.script:1: wrong number of arguments for load (0 given; usage: load SCENE)"},
        {"until store:coins >= 100 0", R"(t.script:1: bad timeout "0": until takes seconds above 0)"},
        {"until store:coins >= 100 5 6",
         "t.script:1: wrong number of arguments for until (5 given; usage: until LEFT OP RIGHT [TIMEOUT] (quote LEFT "
         "if it has blanks))"},
        {"expect /Main Camera:Camera.fieldOfView == 60",
         "t.script:1: wrong number of arguments for expect (4 given; usage: expect LEFT OP RIGHT (quote LEFT if it "
         "has blanks))"},
        {"expect store:coins => 1", R"(t.script:1: unknown comparison "=>" (use == != < <= > >=))"},
        {"expect Fighter:Health.hp == 1",
         R"(t.script:1: bad left side "Fighter:Health.hp": expected /Object/Path:Component.field or store:KEY)"},
        {"store set bool ready 1", R"(t.script:1: unknown store type "bool" (int, float or string))"},
        {"store set int coins 2147483648",
         R"(t.script:1: bad number "2147483648": store set int takes a whole number from -2147483648 to 2147483647)"},
        {"store set int coins 1.5",
         R"(t.script:1: bad number "1.5": store set int takes a whole number from -2147483648 to 2147483647)"},
        {"store set float volume 1e39", R"(t.script:1: bad number "1e39": store set float takes a finite number)"},
        {"store set float volume inf", R"(t.script:1: bad number "inf": store set float takes a finite number)"},
        {R"(store set string "" x)", "t.script:1: the store key is empty"},
        {"store set int coins",
         "t.script:1: store set takes a type, a key and a value: store set int|float|string KEY VALUE"},
        {"store get coins", R"(t.script:1: unknown store command "get" (set or flush))"},
        {"store flush now", "t.script:1: store flush takes nothing after it"},
        {"clock set 2026-01-01", R"(t.script:1: bad date and time "2026-01-01" (expected "yyyy/MM/dd HH:mm:ss"))"},
        {"clock advance soon", R"(t.script:1: bad number "soon": clock advance takes seconds)"},
        {"clock stop now", R"(t.script:1: unknown clock command "stop" (set or advance))"},
        {"log", "t.script:1: wrong number of arguments for log (0 given; usage: log TEXT...)"},
        {"quit now", "t.script:1: wrong number of arguments for quit (1 given; usage: quit)"},
        {"frames 1\nlog \"open # not a comment\n", "t.script:2: quoted string opened at column 5 is not closed"},
        {"clikc\nframes 1\nframes x\n",
         "t.script:1: unknown command \"clikc\" (known: ad, autoplay, call, click, clock, down, drag, expect, focus, frames, key, load, log, pad, play, quit, screenshot, select, spawn, store, until, up, wait)\n"
         "t.script:3: bad number \"x\": frames takes a whole number of 0 or more"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        auto runner = ScriptRunner::loadText(text, "t.script");
        EXPECT_FALSE(runner.value.has_value());
        EXPECT_EQ(runner.error, expected);
    }
}

TEST(ScriptRunnerTest, ReportsAFileThatCannotBeOpened) {
    auto runner = ScriptRunner::loadFile(BRAWLER_TEST_DATA "/app/does-not-exist.script");
    EXPECT_FALSE(runner.value.has_value());
    // Only the start is compared, which leaves the test independent of where the test data folder
    // lies on the machine.
    EXPECT_TRUE(runner.error.starts_with("cannot open script ")) << runner.error;
}

TEST(ScriptRunnerTest, AByteOrderMarkAtTheStartIsNotPartOfTheFirstCommand) {
    // The three bytes are the UTF-8 byte order mark. The literal is split after them because the f
    // of frames is a hex digit and would be read as part of the last escape. If the mark were
    // kept, the first word would not match any command.
    auto runner = ScriptRunner::loadText("\xEF\xBB\xBF" "frames 1\n", "t.script");
    EXPECT_TRUE(runner) << runner.error;
}

TEST(ScriptRunnerTest, RefusesAFolderAndAFileBeyondTheCap) {
    // /dev/zero supplies bytes without end on Unix-like systems, so this row returns only if the
    // loader gives up at its cap of 1048576 bytes.
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {BRAWLER_TEST_DATA "/app", "it is a folder"},
        {"/dev/zero", "is larger than 1048576 bytes"},
    };
    for (const auto& [path, message] : cases) {
        auto runner = ScriptRunner::loadFile(path);
        EXPECT_FALSE(runner.value.has_value()) << path;
        // Path and reason are searched for separately, so the wording around them is free to
        // change.
        EXPECT_NE(runner.error.find(path.string()), std::string::npos) << runner.error;
        EXPECT_NE(runner.error.find(message), std::string::npos) << runner.error;
    }
}

TEST(ScriptRunnerTest, LoadsAFileAndNamesItInMessages) {
    std::filesystem::path path = std::filesystem::temp_directory_path() / "brawler-script-runner-test.script";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded. The lines end in \r\n to show that the carriage return does not
    // get into the logged text or the failure message.
    std::ofstream(path) << "# a file\r\nlog from file\r\nexpect store:coins == 1\r\n";
    auto runner = ScriptRunner::loadFile(path);
    // Removed before the first ASSERT, so a failed load leaves no file behind. The steps below
    // also show that the runner does not need the file once it is loaded.
    std::filesystem::remove(path);
    ASSERT_TRUE(runner) << runner.error;
    FakeScriptContext context;
    EXPECT_EQ(runner.value->step(context), ScriptStatus::Failed);
    EXPECT_EQ(context.logged, std::vector<std::string>{"from file"});
    EXPECT_EQ(runner.value->failureMessage(), path.string() + ":3: expect store:coins == 1 failed: no key coins");
}

TEST(ScriptRunnerTest, FramesWaitsExactlyThatManyFrames) {
    // With frames 3, the first call logs "before" and starts waiting, the next two are still
    // waiting, and the fourth logs "after" and finishes. With 0 the whole script runs in a single
    // call.
    for (int frames : {0, 1, 3}) {
        SCOPED_TRACE(frames);
        FakeScriptContext context;
        ScriptRunner runner = load("log before\nframes " + std::to_string(frames) + "\nlog after\n");
        // The call that reaches `frames` counts as no frame; each later call is one frame.
        EXPECT_EQ(runToEnd(runner, context), frames + 1);
        EXPECT_EQ(runner.status(), ScriptStatus::Finished);
        EXPECT_EQ(context.logged, (std::vector<std::string>{"before", "after"}));
    }
}

TEST(ScriptRunnerTest, WaitGoesByRealTimeNotFrames) {
    FakeScriptContext context;
    // A start time other than zero shows that the wait is measured from when the command starts,
    // here until 1.5. Both 0.5 and 1.5 are exact in binary, so the check at the very end of the
    // wait does not depend on rounding.
    context.now = 1.0;
    ScriptRunner runner = load("wait 0.5\nlog done");
    EXPECT_EQ(runner.step(context), ScriptStatus::Running);
    // A second step at the same time must not bring the end of the wait any closer, however many
    // frames pass.
    EXPECT_EQ(runner.step(context), ScriptStatus::Running);
    context.now = 1.4;
    EXPECT_EQ(runner.step(context), ScriptStatus::Running);
    EXPECT_TRUE(context.logged.empty());
    context.now = 1.5;
    EXPECT_EQ(runner.step(context), ScriptStatus::Finished);
    EXPECT_EQ(context.logged, std::vector<std::string>{"done"});
}

// The condition is read again on every step while waiting. At 3.0 the default timeout of 10
// seconds has not run out, so only the changed value lets the script go on, within the same step
// that sees it.
TEST(ScriptRunnerTest, UntilWaitsForTheValueToChange) {
    FakeScriptContext context;
    context.store["coins"] = std::int64_t{40};
    ScriptRunner runner = load("until store:coins >= 100\nlog rich");
    EXPECT_EQ(runner.step(context), ScriptStatus::Running);
    context.now = 3.0;
    EXPECT_EQ(runner.step(context), ScriptStatus::Running);
    context.store["coins"] = std::int64_t{100};
    EXPECT_EQ(runner.step(context), ScriptStatus::Finished);
    EXPECT_EQ(context.logged, std::vector<std::string>{"rich"});
}

// An object that is not there yet counts as "not yet" and not as an error, so a script can wait
// for something to appear. A type mismatch is treated differently and ends the wait at once.
TEST(ScriptRunnerTest, UntilWaitsForAValueThatCannotBeReadYet) {
    FakeScriptContext context;
    ScriptRunner runner = load("until /Enemy:Health.hp == 0");
    EXPECT_EQ(runner.step(context), ScriptStatus::Running);
    context.fields["/Enemy:Health.hp"] = std::int64_t{0};
    EXPECT_EQ(runner.step(context), ScriptStatus::Finished);
}

TEST(ScriptRunnerTest, UntilTimesOutWithTheLastValue) {
    // Each row has a script line, the timeout in seconds that it should get, and the message. The
    // first row gives no timeout and gets the default of 10. The message repeats the condition
    // without the timeout argument, and ends with the last value read or the reason none could be
    // read.
    const std::tuple<std::string, double, std::string> cases[] = {
        {"until store:coins >= 100", 10.0, "t.script:2: until store:coins >= 100 timed out after 10 s: value was 40"},
        {"until store:coins >= 100 2.5", 2.5,
         "t.script:2: until store:coins >= 100 timed out after 2.5 s: value was 40"},
        {"until store:gems >= 1 1", 1.0, "t.script:2: until store:gems >= 1 timed out after 1 s: no key gems"},
    };
    for (const auto& [line, timeout, expected] : cases) {
        SCOPED_TRACE(line);
        FakeScriptContext context;
        context.store["coins"] = std::int64_t{40};
        // The clock starts at 5.0 so that a deadline counted from zero, instead of from the start
        // of until, would show up as an early failure.
        context.now = 5.0;
        ScriptRunner runner = load("frames 1\n" + line + "\nlog never");
        // This call reaches frames 1 on the first line, and the next one gets past it and starts
        // until.
        EXPECT_EQ(runner.step(context), ScriptStatus::Running);
        EXPECT_EQ(runner.step(context), ScriptStatus::Running);  // until starts at 5.0
        // Just short of the deadline the script must still be waiting. At exactly the deadline it
        // fails, so the limit itself counts as timed out.
        context.now = 5.0 + timeout - 0.01;
        EXPECT_EQ(runner.step(context), ScriptStatus::Running);
        context.now = 5.0 + timeout;
        EXPECT_EQ(runner.step(context), ScriptStatus::Failed);
        EXPECT_EQ(runner.failureMessage(), expected);
        EXPECT_TRUE(context.logged.empty());
    }
}

TEST(ScriptRunnerTest, UntilFailsAtOnceOnATypeMismatch) {
    FakeScriptContext context;
    context.store["name"] = std::string("Bob");
    // The first step already fails, with the clock untouched. The message says "failed" where a
    // timeout would say "timed out after".
    ScriptRunner runner = load("until store:name > 3");
    EXPECT_EQ(runner.step(context), ScriptStatus::Failed);
    EXPECT_EQ(runner.failureMessage(), R"(t.script:1: until store:name > 3 failed: type mismatch: value was "Bob", )"
                                       "a string, which cannot be compared with a number");
}

TEST(ScriptRunnerTest, ExpectFailsWithTheLineTheConditionAndTheValue) {
    // One context serves all the rows, so its log adds up across them and is checked once after
    // the loop.
    FakeScriptContext context;
    context.fields["/Fighter:HealthSystem.HitPoints"] = std::int64_t{15};
    context.fields["/Main Camera:Camera.fieldOfView"] = double{60.0f};
    // An empty message marks a row that is expected to pass. The quoted left side is repeated with
    // its quotes in the failure message.
    const std::pair<std::string, std::string> cases[] = {
        {"expect /Fighter:HealthSystem.HitPoints == 15", ""},
        {R"(expect "/Main Camera:Camera.fieldOfView" == 60)", ""},
        {"expect /Fighter:HealthSystem.HitPoints == 20",
         "t.script:2: expect /Fighter:HealthSystem.HitPoints == 20 failed: value was 15"},
        {"expect /Fightr:HealthSystem.HitPoints == 20",
         "t.script:2: expect /Fightr:HealthSystem.HitPoints == 20 failed: no object at /Fightr"},
        {R"(expect "/Main Camera:Camera.fieldOfView" < 50)",
         R"(t.script:2: expect "/Main Camera:Camera.fieldOfView" < 50 failed: value was 60)"},
    };
    for (const auto& [line, expected] : cases) {
        SCOPED_TRACE(line);
        ScriptRunner runner = load("# check\n" + line + "\nlog passed");
        ScriptStatus status = runner.step(context);
        if (expected.empty()) {
            EXPECT_EQ(status, ScriptStatus::Finished);
        } else {
            EXPECT_EQ(status, ScriptStatus::Failed);
            EXPECT_EQ(runner.failureMessage(), expected);
        }
    }
    // Two rows pass, so there are two entries. A third would mean that a failed expect had let the
    // script continue.
    EXPECT_EQ(context.logged, (std::vector<std::string>{"passed", "passed"}));
}

TEST(ScriptRunnerTest, StoreCommandsReachTheContext) {
    FakeScriptContext context;
    // No command here waits, so a single step runs all five lines. The name is escaped twice, once
    // for C++ and once for the script: the script sees \"Ryu\" inside a quoted word, and the
    // stored value has plain quotes. The final expect reads coins back through the same context
    // that set it.
    ScriptRunner runner = load("store set int coins -5\n"
                               "store set float volume 0.25\n"
                               "store set string name \"Kid \\\"Ryu\\\"\"\n"
                               "store flush\n"
                               "expect store:coins == -5\n");
    EXPECT_EQ(runner.step(context), ScriptStatus::Finished) << runner.failureMessage();
    EXPECT_EQ(context.store["coins"], ScriptValue{std::int64_t{-5}});
    EXPECT_EQ(context.store["volume"], ScriptValue{0.25});
    EXPECT_EQ(context.store["name"], ScriptValue{std::string("Kid \"Ryu\"")});
    EXPECT_EQ(context.flushes, 1);
}

TEST(ScriptRunnerTest, AFailedFlushFailsTheScript) {
    FakeScriptContext context;
    context.flushSucceeds = false;
    ScriptRunner runner = load("store set int coins 1\nstore flush\nlog never");
    EXPECT_EQ(runner.step(context), ScriptStatus::Failed);
    EXPECT_EQ(runner.failureMessage(), "t.script:2: store flush failed");
    EXPECT_TRUE(context.logged.empty());
}

TEST(ScriptRunnerTest, ClockCommandsReachTheContext) {
    FakeScriptContext context;
    // A date and time may be given as one quoted word or as two bare words, and both forms reach
    // the context as the same kind of value. Advancing by a negative number of seconds is accepted
    // and passed on unchanged.
    ScriptRunner runner = load("clock set \"2026/03/01 08:00:00\"\nclock set 2026/03/02 09:30:15\nclock advance -90.5");
    EXPECT_EQ(runner.step(context), ScriptStatus::Finished) << runner.failureMessage();
    EXPECT_EQ(context.clockSets, (std::vector<engine::DateTime>{*engine::DateTime::fromFields(2026, 3, 1, 8, 0, 0),
                                                                *engine::DateTime::fromFields(2026, 3, 2, 9, 30, 15)}));
    EXPECT_EQ(context.clockAdvances, std::vector<double>{-90.5});
}

TEST(ScriptRunnerTest, LogWritesTheRestOfTheLineAsWritten) {
    FakeScriptContext context;
    // The text is taken from the line as written, not rebuilt from its words. The two blanks after
    // "2:" and the quotes survive, while the comment and the blank before it are dropped. A #
    // inside a word or inside quotes starts no comment.
    ScriptRunner runner = load("log Round 2:  \"fight\" # not logged\nlog tag#1 \"#2\"");
    EXPECT_EQ(runner.step(context), ScriptStatus::Finished);
    EXPECT_EQ(context.logged, (std::vector<std::string>{"Round 2:  \"fight\"", "tag#1 \"#2\""}));
}

TEST(ScriptRunnerTest, LoadWaitsUntilTheSceneIsActive) {
    FakeScriptContext context;
    ScriptRunner runner = load("load Arena\nlog in arena");
    EXPECT_EQ(runner.step(context), ScriptStatus::Running);
    // Stepping again while the scene is loading must not ask for it a second time; the list of
    // requests still has one entry.
    EXPECT_EQ(runner.step(context), ScriptStatus::Running);
    EXPECT_EQ(context.loadRequests, std::vector<std::string>{"Arena"});
    EXPECT_TRUE(context.logged.empty());
    // Once the context reports the load as finished, the same step moves on to the next line.
    context.loadFinished = true;
    EXPECT_EQ(runner.step(context), ScriptStatus::Finished);
    EXPECT_EQ(context.loadRequests, std::vector<std::string>{"Arena"});
    EXPECT_EQ(context.logged, std::vector<std::string>{"in arena"});
}

// Covers three ways a load can fail: refused when it is requested, still unfinished after 60
// seconds, and broken while in progress. Each has a context of its own so that no state carries
// over.
TEST(ScriptRunnerTest, LoadFailsWhenTheSceneCannotLoadOrNeverFinishes) {
    FakeScriptContext refused;
    // A refusal is known at the request, so the first step fails without waiting.
    refused.loadError = "no scene named Arena";
    ScriptRunner first = load("load Arena");
    EXPECT_EQ(first.step(refused), ScriptStatus::Failed);
    EXPECT_EQ(first.failureMessage(), "t.script:1: load Arena failed: no scene named Arena");

    FakeScriptContext stuck;
    ScriptRunner second = load("load Arena");
    EXPECT_EQ(second.step(stuck), ScriptStatus::Running);
    // Nothing else changes in the context, so the elapsed time alone makes this step fail.
    stuck.now = 60.0;
    EXPECT_EQ(second.step(stuck), ScriptStatus::Failed);
    EXPECT_EQ(second.failureMessage(), "t.script:1: load Arena did not finish within 60 s");

    FakeScriptContext broken;
    ScriptRunner third = load("load Arena");
    EXPECT_EQ(third.step(broken), ScriptStatus::Running);
    // An error that turns up after loading has begun fails the next step, with no need to wait for
    // the 60 seconds.
    broken.loadFailure = "Arena.json: /Floor: unknown component type \"Flor\"";
    EXPECT_EQ(third.step(broken), ScriptStatus::Failed);
    EXPECT_EQ(third.failureMessage(), "t.script:1: load Arena failed: Arena.json: /Floor: unknown component type \"Flor\"");
}

// An ended script keeps its status: stepping again returns the same result and runs nothing more.
// All the scripts share one context, so the expected log grows from one block to the next, and a
// line run after quit or play would appear in it.
TEST(ScriptRunnerTest, QuitAndPlayStopTheScriptAndEndingWithoutThemFinishes) {
    FakeScriptContext context;
    ScriptRunner quitting = load("log a\nquit\nlog b");
    EXPECT_EQ(quitting.step(context), ScriptStatus::Quit);
    EXPECT_EQ(quitting.step(context), ScriptStatus::Quit);
    EXPECT_EQ(context.logged, std::vector<std::string>{"a"});

    ScriptRunner ending = load("log c\n# the end\n");
    EXPECT_EQ(ending.step(context), ScriptStatus::Finished);
    EXPECT_EQ(ending.step(context), ScriptStatus::Finished);
    EXPECT_EQ(context.logged, (std::vector<std::string>{"a", "c"}));

    // A script with no commands is valid and finishes on its first step. The helper load relies on
    // this for its fallback.
    ScriptRunner empty = load("");
    EXPECT_EQ(empty.step(context), ScriptStatus::Finished);

    ScriptRunner handingOver = load("log d\nplay\nlog e");
    EXPECT_EQ(handingOver.step(context), ScriptStatus::Playing);
    EXPECT_EQ(handingOver.step(context), ScriptStatus::Playing);
    EXPECT_EQ(context.logged, (std::vector<std::string>{"a", "c", "d"}));
}

// A command that waits one frame, then logs the path it was given.
class TapStep final : public ScriptStep {
public:
    explicit TapStep(std::string path) : path_(std::move(path)) {}
    // Returning waiting() ends the runner's step here. update is called on the next one, and
    // done() there lets the following command run in that same step.
    StepOutcome start(ScriptContext&) override { return StepOutcome::waiting(); }
    StepOutcome update(ScriptContext& context) override {
        context.log("tapped " + path_);
        return StepOutcome::done();
    }

private:
    std::string path_;
};

TEST(ScriptRunnerTest, RegisteredCommandsParseAndRunLikeBuiltIns) {
    // A copy, so the command added below stays out of the shared built-in registry, which the end
    // of this test confirms.
    ScriptCommandRegistry commands = builtinScriptCommands();
    // The argument count is checked before this function is called, as the bare tap below shows,
    // so words[1] exists. Returning a failure adds the file and line to the given text, and
    // success hands ownership of the new step to the result.
    bool added = commands.add("tap", {"tap PATH", 1, 1, [](const ScriptLine& line) {
                                            if (!line.words[1].text.starts_with("/")) {
                                                return StepParse::failure("tap needs an object path");
                                            }
                                            return StepParse::success(std::make_unique<TapStep>(line.words[1].text));
                                        }});
    EXPECT_TRUE(added);
    // A name that is already taken is refused: add reports it by returning false, while addBuiltin
    // throws. The null parse functions are not called, because neither command is registered.
    EXPECT_FALSE(commands.add("log", {"log X", 0, 0, nullptr}));
    EXPECT_THROW(commands.addBuiltin("log", {"log X", 0, 0, nullptr}), std::logic_error)
        << "one of the program's own verbs registered twice is a mistake in the program";

    auto bad = ScriptRunner::loadText("tap Start\ntap", "t.script", commands);
    EXPECT_EQ(bad.error, "t.script:1: tap needs an object path\n"
                         "t.script:2: wrong number of arguments for tap (0 given; usage: tap PATH)");

    FakeScriptContext context;
    // The quotes keep the object name with its blank in one word, and the step receives the path
    // without them.
    ScriptRunner runner = load("tap \"/Menu/Start Button\"\nlog next", commands);
    EXPECT_EQ(runner.step(context), ScriptStatus::Running);
    EXPECT_EQ(runner.step(context), ScriptStatus::Finished);
    EXPECT_EQ(context.logged, (std::vector<std::string>{"tapped /Menu/Start Button", "next"}));
    // The built-in registry is untouched by the registration above.
    auto withoutTap = ScriptRunner::loadText("tap /x", "t.script");
    EXPECT_TRUE(withoutTap.error.starts_with("t.script:1: unknown command \"tap\"")) << withoutTap.error;
}

}  // namespace
}  // namespace app

// The script command `autoplay on|off`: what it accepts, what it asks of the game, and what it reports.

#include "FakeScriptContext.h"

#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(AutoplayScriptCommandTest, SwitchesTheBotOnAndOffInScriptOrder) {
    auto parsed = ScriptRunner::loadText("autoplay on\nframes 1\nautoplay off\n", "t.script");
    ASSERT_TRUE(parsed.value) << parsed.error;
    testing::FakeScriptContext context;
    ScriptStatus status = ScriptStatus::Running;
    // The cap of 10 turns keeps a script that never finishes from hanging the test; the status
    // check below then fails on Running.
    for (int turn = 0; turn < 10 && status == ScriptStatus::Running; ++turn) status = parsed.value->step(context);
    EXPECT_EQ(status, ScriptStatus::Finished);
    // Comparing the whole list checks the order and also catches a missing or repeated switch.
    EXPECT_EQ(context.autoplaySwitches, (std::vector<bool>{true, false}));
}

// The refusal comes from loadText, before any step, so no context is needed here.
TEST(AutoplayScriptCommandTest, RefusesAnythingButOnOrOff) {
    struct Case {
        const char* line;
        const char* error;
    };
    // The count is judged apart from the word: "autoplay yes" has the one argument expected and
    // gets the on-or-off message, while 0 or 2 arguments get the usage message.
    const Case cases[] = {
        {"autoplay", "t.script:1: wrong number of arguments for autoplay (0 given; usage: autoplay on|off)"},
        {"autoplay yes", "t.script:1: autoplay takes on or off"},
        {"autoplay on off", "t.script:1: wrong number of arguments for autoplay (2 given; usage: autoplay on|off)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto parsed = ScriptRunner::loadText(c.line, "t.script");
        ASSERT_FALSE(parsed.value);
        EXPECT_EQ(parsed.error, c.error);
    }
}

// The line itself loads; the refusal appears only when stepped, and failureMessage puts the script
// position and command before the context's reason.
TEST(AutoplayScriptCommandTest, ARunWithoutTheBotFailsTheStepWithTheReason) {
    auto parsed = ScriptRunner::loadText("autoplay on", "t.script");
    ASSERT_TRUE(parsed.value) << parsed.error;
    testing::FakeScriptContext context;
    context.autoplayError = "this run has no autoplay";
    EXPECT_EQ(parsed.value->step(context), ScriptStatus::Failed);
    EXPECT_EQ(parsed.value->failureMessage(), "t.script:1: autoplay on failed: this run has no autoplay");
}

}  // namespace
}  // namespace app

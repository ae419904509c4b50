/*
 * Runs short input scripts against a fake context that records the pointer events, keys, gamepad
 * changes, ad commands and selections it receives. The fixture's tests load a script, then call
 * step once for each simulated frame until it stops returning Running, and compare the recordings
 * with what was asked. The parse tests end at loadText and need no context, because mistakes in
 * the text itself must be refused before a frame runs. Failures that depend on the context, such
 * as a hidden element, appear only from step.
 */
#include "FakeScriptContext.h"

#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// Takes only text that parses, since the runner is moved out of the result right after the check.
// The fixed name t.script is what the expected failure messages begin with.
ScriptRunner load(std::string_view text) {
    auto parsed = ScriptRunner::loadText(text, "t.script");
    EXPECT_TRUE(parsed.value) << parsed.error;
    return std::move(*parsed.value);
}

using engine::PointerPhase;

class InputScriptCommandsTest : public ::testing::Test {
protected:
    InputScriptCommandsTest() {
        // Each element has a screen position and a text. The text of Hidden is the reason it
        // cannot be pressed, and it comes back word for word at the end of the failure message.
        context.elements["/Canvas/Play"] = {glm::vec2(100, 50), ""};
        context.elements["/Canvas/Hidden"] = {glm::vec2(10, 10), "/Canvas/Hidden is hidden: /Canvas is inactive"};
    }
    testing::FakeScriptContext context;
};

TEST_F(InputScriptCommandsTest, ClickPressesThenReleasesOneFrameApartAndWaitsForTheRelease) {
    ScriptRunner runner = load("click /Canvas/Play\nlog clicked");
    // The first step sends only the press. Click then holds the script back, so the log command on
    // the next line cannot run in this frame.
    EXPECT_EQ(runner.step(context), ScriptStatus::Running);
    ASSERT_EQ(context.pointerEvents.size(), 1u);
    EXPECT_EQ(context.pointerEvents[0].phase, PointerPhase::Down);
    EXPECT_EQ(context.pointerEvents[0].position, glm::vec2(100, 50));
    EXPECT_EQ(runner.step(context), ScriptStatus::Running);
    ASSERT_EQ(context.pointerEvents.size(), 2u);
    EXPECT_EQ(context.pointerEvents[1].phase, PointerPhase::Up);
    EXPECT_TRUE(context.logged.empty());  // the frame that handles the release has not run yet
    // The third step resumes after the click, runs the log line and reaches the end of the script,
    // all in one call.
    EXPECT_EQ(runner.step(context), ScriptStatus::Finished);
    EXPECT_EQ(context.logged, std::vector<std::string>{"clicked"});
}

// Both ways to fail are covered: an element that exists but is hidden, and a path with no element.
// The message repeats the whole command, including the pointer number in the case of down.
TEST_F(InputScriptCommandsTest, PressingWhatAPlayerCouldNotPressFails) {
    struct Case {
        const char* script;
        const char* failure;
    };
    const Case cases[] = {
        {"click /Canvas/Hidden", "t.script:1: click /Canvas/Hidden failed: /Canvas/Hidden is hidden: /Canvas is inactive"},
        {"down /Canvas/Hidden 2", "t.script:1: down /Canvas/Hidden 2 failed: /Canvas/Hidden is hidden: /Canvas is inactive"},
        {"click /Nowhere", "t.script:1: click /Nowhere failed: no object at /Nowhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The cases share the fixture's context, so events left by an earlier one would spoil the
        // check that this one sent none.
        context.pointerEvents.clear();
        ScriptRunner runner = load(c.script);
        EXPECT_EQ(runner.step(context), ScriptStatus::Failed);
        EXPECT_EQ(runner.failureMessage(), c.failure);
        // A refused press must send nothing at all, not a press followed by an error, or a pointer
        // would stay held down.
        EXPECT_TRUE(context.pointerEvents.empty());
    }
}

TEST_F(InputScriptCommandsTest, TwoTouchesHoldAndDragIndependently) {
    // The last number on each line is the pointer's id. The two numbers before it in drag are an
    // offset from where the pointer is, not a target.
    ScriptRunner runner = load("down /Canvas/Play 1\ndown /Canvas/Play 2\ndrag /Canvas/Play 30 -5 1\nup /Canvas/Play 2");
    while (runner.step(context) == ScriptStatus::Running) {}
    ASSERT_EQ(runner.status(), ScriptStatus::Finished) << runner.failureMessage();
    ASSERT_EQ(context.pointerEvents.size(), 4u);
    EXPECT_EQ(context.pointerEvents[0].id, 1);
    EXPECT_EQ(context.pointerEvents[1].id, 2);
    EXPECT_EQ(context.pointerEvents[2].phase, PointerPhase::Moved);
    // The press was at (100, 50), so dragging by (30, -5) ends at (130, 45).
    EXPECT_EQ(context.pointerEvents[2].position, glm::vec2(130, 45));
    EXPECT_EQ(context.pointerEvents[3].id, 2);
    EXPECT_EQ(context.pointerEvents[3].phase, PointerPhase::Up);
}

TEST_F(InputScriptCommandsTest, KeysScreenshotsAndAds) {
    context.screenshotError = "screenshots need a window; this run is headless";
    ScriptRunner runner = load("key down space\nfocus lost\nkey up space\nad skip\nscreenshot shot.png");
    while (runner.step(context) == ScriptStatus::Running) {}
    // Focus changes are recorded in the same list as keys, which lets this check that focus was
    // lost between the press and the release.
    EXPECT_EQ(context.keys, (std::vector<std::string>{"down space", "focus lost", "up space"}));
    EXPECT_EQ(context.adCommands, std::vector<std::string>{"skip"});
    EXPECT_EQ(runner.status(), ScriptStatus::Failed);
    EXPECT_EQ(runner.failureMessage(),
              "t.script:5: screenshot shot.png failed: screenshots need a window; this run is headless");
}

TEST_F(InputScriptCommandsTest, GamepadButtonsStickAndTriggersEachWaitAFrame) {
    ScriptRunner runner = load("pad down x\npad stick 1 -0.5\npad trigger right 0.75\npad up x\npad stick 0 0");
    for (std::size_t pushed = 1; pushed <= 5; ++pushed) {
        // Each of the five steps passes on one change and then waits, even for the last command,
        // so it takes a sixth step to finish.
        ASSERT_EQ(runner.step(context), ScriptStatus::Running);
        EXPECT_EQ(context.gamepad.size(), pushed) << "one change a frame";
    }
    EXPECT_EQ(runner.step(context), ScriptStatus::Finished);
    // The numbers are compared as text with six decimals, and a trigger is recorded with its side
    // first, unlike in the script.
    EXPECT_EQ(context.gamepad, (std::vector<std::string>{"down x", "stick 1.000000 -0.500000", "right trigger 0.750000",
                                                         "up x", "stick 0.000000 0.000000"}));
}

TEST_F(InputScriptCommandsTest, SelectSetsTheNamedSelection) {
    // Both selections start at 0, a value the script does not set, so a select that did nothing
    // would show.
    context.selections = {{"beltNum", 0}, {"levelNumber", 0}};
    ScriptRunner runner = load("select beltNum 2\nselect levelNumber 3");
    while (runner.step(context) == ScriptStatus::Running) {}
    EXPECT_EQ(context.selections, (std::map<std::string, int>{{"beltNum", 2}, {"levelNumber", 3}}));
    EXPECT_EQ(runner.status(), ScriptStatus::Finished);
}

// Names are matched by case: beltnum is unknown although beltNum exists. Ranges belong to each
// selection, so 0 is allowed for currentPlayer but not for levelNumber.
TEST(InputScriptCommandsParse, UnknownKeysAndSelectionsOutOfRangeAreNamedWhenTheScriptLoads) {
    const std::pair<const char*, const char*> cases[] = {
        {"key down nosuchkey", R"(t.script:1: key down: no key is called "nosuchkey")"},
        {"select beltnum 3", "t.script:1: no selection called beltnum (known: currentPlayer,"},
        {"select beltNum 99", "t.script:1: select beltNum takes 1 to 4, not 99"},
        {"select levelNumber -1", "t.script:1: select levelNumber takes 1 to 99, not -1"},
        {"select currentPlayer 4", "t.script:1: select currentPlayer takes 0 to 3, not 4"},
    };
    for (const auto& [text, message] : cases) {
        auto runner = ScriptRunner::loadText(text, "t.script");
        EXPECT_FALSE(runner.value) << text;
        // Only the start is compared, because the message for an unknown selection goes on to list
        // further known names.
        EXPECT_TRUE(runner.error.starts_with(message)) << runner.error;
    }
    // Quotes make a key name with a blank in it one argument.
    for (const char* text : {"key down \"left shift\"", "key up space", "key down j"})
        EXPECT_TRUE(ScriptRunner::loadText(text, "t.script").value) << text;
}

// Covers missing, surplus and misspelt arguments as well as bad numbers. A stick value of 2 and a
// trigger value of 1.5 are beyond the limit, and nan is refused although it can be read as a
// floating-point number. Only the refusal is checked here, not its wording.
TEST(InputScriptCommandsParse, MistakesAreFoundWhenTheScriptLoads) {
    for (const char* text : {"drag /A x 1", "click /A 12", "key sideways a", "ad dismiss", "click", "select beltNum",
                             "select beltNum one", "select beltNum 1.5", "select beltNum 1 2", "pad down",
                             "pad down triangle", "pad press a", "pad stick 1", "pad stick 2 0", "pad stick 0 nan",
                             "pad trigger middle 1", "pad trigger left 1.5", "pad trigger left", "focus", "focus found",
                             "focus lost now"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ScriptRunner::loadText(text, "t.script").value);
    }
}

}  // namespace
}  // namespace app

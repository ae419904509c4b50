// The call command hands the path, component, operation and argument to the context, and reports what the
// context could not do with the script's file and line.

#include "FakeScriptContext.h"

#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(CallScriptCommand, HandsTheCallToTheGameAndFailsWithItsReason) {
    struct Case {
        const char* script;
        const char* callError;
        const char* recorded;  // nullptr: the line is refused before any call
        const char* failure;   // "" when it succeeds
    };
    const Case cases[] = {
        {"call /GameMangaer GameMangaer.levelcomprocedure", "", "/GameMangaer GameMangaer.levelcomprocedure", ""},
        {"call /Fighter0 HealthSystem.SubstractHealth 25", "", "/Fighter0 HealthSystem.SubstractHealth 25", ""},
        {"call \"/Canvas/Fail Panel\" Panel.Show", "", "/Canvas/Fail Panel Panel.Show", ""},
        {"call /GameMangaer GameMangaer.nope", "GameMangaer has no operation nope", "/GameMangaer GameMangaer.nope",
         "t.script:1: call /GameMangaer GameMangaer.nope failed: GameMangaer has no operation nope"},
        {"call /GameMangaer levelcomprocedure", "", nullptr,
         "t.script:1: call needs COMPONENT.OPERATION after the path, found \"levelcomprocedure\""},
        {"call /GameMangaer GameMangaer.", "", nullptr,
         "t.script:1: call needs COMPONENT.OPERATION after the path, found \"GameMangaer.\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        testing::FakeScriptContext context;
        context.callError = c.callError;
        auto parsed = ScriptRunner::loadText(c.script, "t.script");
        if (!c.recorded) {
            EXPECT_FALSE(parsed.value);
            EXPECT_EQ(parsed.error, c.failure);
            continue;
        }
        ASSERT_TRUE(parsed.value) << parsed.error;
        const ScriptStatus status = parsed.value->step(context);
        EXPECT_EQ(context.calls, std::vector<std::string>{c.recorded});
        if (std::string(c.failure).empty()) {
            EXPECT_EQ(status, ScriptStatus::Finished);
        } else {
            EXPECT_EQ(status, ScriptStatus::Failed);
            EXPECT_EQ(parsed.value->failureMessage(), c.failure);
        }
    }
}

}  // namespace
}  // namespace app

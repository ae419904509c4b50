// The spawn command: a prototype placed by name at a position, and the lines and answers that fail.

#include "FakeScriptContext.h"

#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// The arguments are the prototype, the new object's name and then x, y and z.
TEST(SceneScriptCommandsTest, SpawnPlacesTheNamedPrototypeAtThePosition) {
    testing::FakeScriptContext context;
    auto parsed = ScriptRunner::loadText("spawn StreetGang Gang 4 0 -1.5\nlog placed", "t.script");
    ASSERT_TRUE(parsed.value) << parsed.error;
    // One step runs both lines: unlike a click, a spawn does not make the script wait for the next
    // frame.
    EXPECT_EQ(parsed.value->step(context), ScriptStatus::Finished);
    ASSERT_EQ(context.spawned.size(), 1u);
    EXPECT_EQ(context.spawned[0].prototype, "StreetGang");
    EXPECT_EQ(context.spawned[0].name, "Gang");
    EXPECT_EQ(context.spawned[0].position, glm::vec3(4.0f, 0.0f, -1.5f));
    EXPECT_EQ(context.logged, std::vector<std::string>{"placed"});
}

TEST(SceneScriptCommandsTest, ABadLineIsRefusedWhenTheScriptLoads) {
    // In turn: z is missing, z is not a number, and z is infinite, which can be read as a
    // floating-point number but is no usable position.
    for (const char* line : {"spawn Enemy0 Thug 1 0", "spawn Enemy0 Thug 1 0 x", "spawn Enemy0 Thug 1 0 inf"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(ScriptRunner::loadText(line, "t.script").value);
    }
}

TEST(SceneScriptCommandsTest, ARefusedSpawnFailsTheScriptWithTheReason) {
    testing::FakeScriptContext context;
    // Whether a prototype exists is only known from the context, so this script loads without
    // error and fails when it is stepped. The reason given here ends the message, after the
    // script's name, the line and the command.
    context.spawnError = "no prototype called Enemy9 could be read";
    auto parsed = ScriptRunner::loadText("spawn Enemy9 Thug 0 0 0", "t.script");
    ASSERT_TRUE(parsed.value) << parsed.error;
    EXPECT_EQ(parsed.value->step(context), ScriptStatus::Failed);
    EXPECT_EQ(parsed.value->failureMessage(),
              "t.script:1: spawn Enemy9 Thug 0 0 0 failed: no prototype called Enemy9 could be read");
}

}  // namespace
}  // namespace app

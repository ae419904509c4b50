// Scripts read where objects stand and whether they are there through the reserved names Transform and Object,
// and read a component's run-time state as they read its settings.
#include "app/EngineScriptContext.h"

#include "app/ScriptExpression.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <variant>

namespace app {
namespace {

// Counts what it was handed: a setting and two pieces of run-time state, one of them inside a list.
class Tally : public engine::Component {
public:
    static constexpr std::string_view typeName = "Tally";
    // Registers limit as a setting and the other two as run-time state, so the expression test can
    // read both kinds through the same syntax.
    static void describe(engine::TypeBuilder<Tally>& type) {
        type.field("limit", &Tally::limit).state("counted", &Tally::counted).state("last", &Tally::last);
    }
    int limit = 3;
    int counted = 0;
    std::vector<std::string> last;
};

// Builds a street at x = 10 with a crate as its child at local (0.5, 1, -2). Neither is rotated or
// scaled, so the crate stands at (10.5, 1, -2) in the world, and world and local readings differ
// in x alone.
class EngineScriptContextTest : public ::testing::Test {
protected:
    EngineScriptContextTest() {
        engine::SceneObject& street = world.createObject("Street");
        street.transform().localPosition = {10.0f, 0.0f, 0.0f};
        engine::SceneObject& crate = world.createObject("Crate", &street);
        crate.transform().localPosition = {0.5f, 1.0f, -2.0f};
    }

    // A failed lookup is reported with its error and gives 0.0, so the calling test carries on to
    // its other readings. The value must hold a double; std::get throws for any other alternative.
    double number(const std::string& path, const std::string& component, const std::string& field) {
        const ScriptLookup lookup = context.readField(path, component, field);
        EXPECT_TRUE(lookup.value) << lookup.error;
        return lookup.value ? std::get<double>(*lookup.value) : 0.0;
    }
    // Reads from the reserved name Object. A failed lookup also returns false, but it has already
    // failed the test, so an expected false can't be mistaken for a missing value.
    bool flag(const std::string& path, const std::string& field) {
        const ScriptLookup lookup = context.readField(path, "Object", field);
        EXPECT_TRUE(lookup.value) << lookup.error;
        return lookup.value && std::get<bool>(*lookup.value);
    }

    // The context is built from the world and the clock, so it is declared after them: members are
    // constructed in this order and destroyed in reverse.
    engine::World world;
    RunClock clock;
    EngineScriptContext context{world, clock};
};

TEST_F(EngineScriptContextTest, TransformGivesWorldAndLocalPositions) {
    // The parent's 10 plus the local 0.5; both are exact in binary, so the comparison can be
    // strict.
    EXPECT_DOUBLE_EQ(number("/Street/Crate", "Transform", "position.x"), 10.5);
    EXPECT_DOUBLE_EQ(number("/Street/Crate", "Transform", "position.z"), -2.0);
    EXPECT_DOUBLE_EQ(number("/Street/Crate", "Transform", "localPosition.x"), 0.5);
    EXPECT_DOUBLE_EQ(number("/Street/Crate", "Transform", "localPosition.y"), 1.0);
}

TEST_F(EngineScriptContextTest, TransformNamesWhatItCannotRead) {
    struct Case {
        const char* path;
        const char* field;
        const char* error;
    };
    // The third case leaves out the element, so the message ends with an empty name after "element
    // ". The messages are searched for as parts, which leaves room for more text around them.
    for (const Case& c : {Case{"/Street/Crate", "rotation.x", "Transform has no field rotation"},
                          Case{"/Street/Crate", "position.w", "Transform.position has no element w"},
                          Case{"/Street/Crate", "position", "Transform.position has no element "},
                          Case{"/Street/Van", "position.x", "no object at /Street/Van"}}) {
        const ScriptLookup lookup = context.readField(c.path, "Transform", c.field);
        EXPECT_FALSE(lookup.value) << c.field;
        EXPECT_NE(lookup.error.find(c.error), std::string::npos) << lookup.error;
    }
}

TEST_F(EngineScriptContextTest, ObjectExistsUntilDestroyed) {
    EXPECT_TRUE(flag("/Street/Crate", "exists"));
    // Asking whether a missing object exists is a successful reading of false, not an error.
    EXPECT_FALSE(flag("/Street/Van", "exists"));
    world.destroy(*world.find("/Street/Crate"));
    EXPECT_FALSE(flag("/Street/Crate", "exists"));  // marked already, though it goes at the end of the frame
}

TEST_F(EngineScriptContextTest, ObjectActivityFollowsTheParents) {
    world.find("/Street")->setActive(false);
    EXPECT_TRUE(flag("/Street/Crate", "activeSelf"));
    EXPECT_FALSE(flag("/Street/Crate", "activeInHierarchy"));
    // Unlike exists, activeSelf has no answer for a missing object, so the lookup carries no
    // value. The same goes for a field that Object does not offer.
    EXPECT_FALSE(context.readField("/Street/Van", "Object", "activeSelf").value);
    EXPECT_FALSE(context.readField("/Street/Crate", "Object", "name").value);
}

TEST_F(EngineScriptContextTest, AnExpressionReadsRunTimeStateLikeASetting) {
    Tally& tally = *world.find("/Street/Crate")->addComponent<Tally>();
    tally.counted = 2;
    // List elements count from zero, so last.1 below reads "bag".
    tally.last = {"box", "bag"};
    struct Case {
        const char* text;
        Verdict verdict;
    };
    for (const Case& c : {Case{"/Street/Crate:Tally.counted == 2", Verdict::Holds},
                          Case{"/Street/Crate:Tally.counted > 2", Verdict::DoesNotHold},
                          Case{"/Street/Crate:Tally.last.1 == bag", Verdict::Holds},
                          Case{"/Street/Crate:Tally.limit == 3", Verdict::Holds}}) {
        const auto line = splitScriptLine(c.text);
        // The assertions end the test here because the lines after them dereference the result.
        ASSERT_TRUE(line) << line.error;
        const auto expression = ScriptExpression::parse(*line.value, 0);
        ASSERT_TRUE(expression) << expression.error;
        const ExpressionOutcome outcome = expression.value->evaluate(context);
        EXPECT_EQ(outcome.verdict, c.verdict) << c.text << ": " << expression.value->explain(outcome);
    }
}

}  // namespace
}  // namespace app

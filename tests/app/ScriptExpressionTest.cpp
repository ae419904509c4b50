/*
 * Tests script conditions of the form LEFT OP RIGHT, from raw text to verdict and message. A line
 * is split into words, the words are parsed into an operand, a comparison and a literal, and the
 * expression is then evaluated against a fake context holding object fields and store keys. The
 * comparison rules are also tested directly on values, with no parsing involved. Each test is a
 * table of cases run in a loop, so covering another rule mostly means adding a row.
 */
#include "app/ScriptExpression.h"

#include "FakeScriptContext.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// Runs both stages on one text. A splitting error is passed on as the parse error, so callers look
// at a single result whichever stage failed. The 0 starts parsing at the first word, because here
// the condition is the whole line with no command in front.
Parsed<ScriptExpression> parseText(const std::string& text) {
    auto line = splitScriptLine(text);
    if (!line) {
        return Parsed<ScriptExpression>::failure(line.error);
    }
    return ScriptExpression::parse(*line.value, 0);
}

// One row of the parsing table. text serves as the input and also as the expected text() of the
// parsed expression.
struct ParseCase {
    std::string text;
    ScriptOperand operand;
    Comparison comparison;
    ScriptValue literal;
};

// Compares two operands by kind first, then by content. If a is no FieldOperand it is taken to be
// a StoreOperand, and std::get would throw if a third kind were added to the variant without a
// branch here.
bool sameOperand(const ScriptOperand& a, const ScriptOperand& b) {
    if (const auto* fa = std::get_if<FieldOperand>(&a)) {
        const auto* fb = std::get_if<FieldOperand>(&b);
        return fb != nullptr && fa->objectPath == fb->objectPath && fa->component == fb->component &&
               fa->field == fb->field;
    }
    const auto* sb = std::get_if<StoreOperand>(&b);
    return sb != nullptr && std::get<StoreOperand>(a).key == sb->key;
}

TEST(ScriptExpressionTest, ParsesOperandOperatorAndLiteral) {
    // The type of each literal matters as much as its value: a bare 20 is a whole number, 59.5 and
    // 1e-1 are decimals, a bare true is a bool, and a bare Bob is a string. Quotes force a string,
    // so "12" and "true" stay text. Quotes around the left side only group words, and the operand
    // comes out without them. In AudioList.0.volume only the first dot after the colon separates
    // component from field.
    const ParseCase cases[] = {
        {"/Fighter:HealthSystem.HitPoints == 20", FieldOperand{"/Fighter", "HealthSystem", "HitPoints"},
         Comparison::Equal, std::int64_t{20}},
        {R"("/Arena/Main Camera:Camera.fieldOfView" >= 59.5)",
         FieldOperand{"/Arena/Main Camera", "Camera", "fieldOfView"}, Comparison::GreaterEqual, 59.5},
        {"/Music:AudioPlayer.AudioList.0.volume <= 1e-1", FieldOperand{"/Music", "AudioPlayer", "AudioList.0.volume"},
         Comparison::LessEqual, 0.1},
        {"/a:b.c != -3", FieldOperand{"/a", "b", "c"}, Comparison::NotEqual, std::int64_t{-3}},
        {"store:coins < 100", StoreOperand{"coins"}, Comparison::Less, std::int64_t{100}},
        {"store:ready == true", StoreOperand{"ready"}, Comparison::Equal, true},
        {"store:name > Bob", StoreOperand{"name"}, Comparison::Greater, std::string("Bob")},
        {R"(store:name == "true")", StoreOperand{"name"}, Comparison::Equal, std::string("true")},
        {R"(store:count == "12")", StoreOperand{"count"}, Comparison::Equal, std::string("12")},
        {R"("store:key with blanks" == "two words")", StoreOperand{"key with blanks"}, Comparison::Equal,
         std::string("two words")},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        auto expression = parseText(c.text);
        // The checks below dereference value, so a failed parse has to stop the test here. That
        // also skips the remaining rows.
        ASSERT_TRUE(expression) << expression.error;
        EXPECT_TRUE(sameOperand(expression.value->operand(), c.operand));
        EXPECT_EQ(expression.value->comparison(), c.comparison);
        EXPECT_EQ(expression.value->literal(), c.literal);
        // text() must return the condition as written, quotes included, since it is used to name
        // the condition in messages.
        EXPECT_EQ(expression.value->text(), c.text);
    }
}

TEST(ScriptExpressionTest, SaysWhatIsWrongWithABadExpression) {
    // The tail shared by the three rows where the component or the field is absent: no dot at all,
    // nothing before the dot, and nothing after it.
    const std::string needsMember = "expected a component type and a field after ':', as in :Camera.fieldOfView";
    // Messages are compared in full, so rewording one means changing its row. An operator in
    // quotes is refused even when its characters are right. A bare word that starts like a number
    // must be one: 1O0 has a letter O in it, 99999999999999999999 does not fit 64 bits, and 1e999
    // is beyond the range of a double. None of them falls back to a string.
    const std::pair<std::string, std::string> cases[] = {
        {"Fighter:Health.hp == 1",
         R"(bad left side "Fighter:Health.hp": expected /Object/Path:Component.field or store:KEY)"},
        {"/Fighter == 1", R"(bad left side "/Fighter": expected :Component.field after the object path )"
                          "(quote the whole left side if the object name has blanks)"},
        {"/Fighter:Health == 1", R"(bad left side "/Fighter:Health": )" + needsMember},
        {"/Fighter:.hp == 1", R"(bad left side "/Fighter:.hp": )" + needsMember},
        {"/Fighter:Health. == 1", R"(bad left side "/Fighter:Health.": )" + needsMember},
        {"/Fighter:Health.a..b == 1",
         R"(bad left side "/Fighter:Health.a..b": the field path "a..b" has an empty name in it)"},
        {"/Arena//Fighter:Health.hp == 1",
         R"(bad left side "/Arena//Fighter:Health.hp": the object path "/Arena//Fighter" has an empty name in it)"},
        {"/:Health.hp == 1", R"(bad left side "/:Health.hp": the object path "/" has an empty name in it)"},
        {"store: == 1", R"(bad left side "store:": the key after store: is empty)"},
        {"store:coins = 1", R"(unknown comparison "=" (use == != < <= > >=))"},
        {R"(store:coins "==" 1)", R"(unknown comparison "==" (use == != < <= > >=))"},
        {"store:coins == 1O0", R"(bad number "1O0" (quote it if it is meant as a string))"},
        {"store:coins == 99999999999999999999",
         R"(bad number "99999999999999999999" (quote it if it is meant as a string))"},
        {"store:coins == 1e999", R"(bad number "1e999" (quote it if it is meant as a string))"},
        {"store:ready < true", "true and false can only be compared with == or !="},
        {"store:ready", "expected a condition LEFT OP RIGHT, as in store:coins >= 100"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        auto expression = parseText(text);
        EXPECT_FALSE(expression.value.has_value());
        EXPECT_EQ(expression.error, expected);
    }
}

// One row of the comparison table, read left to right: the value found, the comparison, the
// literal from the script, and the verdict.
struct CompareCase {
    ScriptValue value;
    Comparison comparison;
    ScriptValue literal;
    Verdict expected;
};

TEST(ScriptExpressionTest, ComparesByTheRulesOfEachType) {
    using C = Comparison;
    using V = Verdict;
    const std::int64_t i15 = 15;
    const std::int64_t i20 = 20;
    // The equality tolerance applies when the value read is a decimal. 0.1f widened to double is
    // about 0.1000000015, which is close enough to 0.1, while 0.1005 is not. For large numbers the
    // margin scales: 123456.7f is 123456.703125, off by about 0.003 where roughly 0.12 is allowed,
    // but 123457 against 123456 is off by 1. A whole-number 15 gets no tolerance, so 15.0000001
    // differs from it. Values of different types give TypeMismatch, not DoesNotHold, and so does
    // ordering two bools.
    const CompareCase cases[] = {
        {i15, C::Equal, i15, V::Holds},
        {i15, C::Equal, i20, V::DoesNotHold},
        {i15, C::NotEqual, i20, V::Holds},
        {i15, C::Less, i20, V::Holds},
        {i20, C::Less, i20, V::DoesNotHold},
        {i20, C::LessEqual, i20, V::Holds},
        {i20, C::Greater, i15, V::Holds},
        {i15, C::GreaterEqual, i20, V::DoesNotHold},
        // Whole numbers beyond double precision still compare exactly.
        {std::int64_t{9007199254740993}, C::Equal, std::int64_t{9007199254740992}, V::DoesNotHold},
        // Whole and decimal mix; a whole-number value compares exactly.
        {i15, C::Less, 15.5, V::Holds},
        {i15, C::Equal, 15.0000001, V::DoesNotHold},
        {15.0, C::Equal, i15, V::Holds},
        // A float read back as double equals its decimal literal, and the ordering agrees.
        {double{0.1f}, C::Equal, 0.1, V::Holds},
        {double{0.1f}, C::NotEqual, 0.1, V::DoesNotHold},
        {double{0.1f}, C::LessEqual, 0.1, V::Holds},
        {double{0.1f}, C::GreaterEqual, 0.1, V::Holds},
        {double{0.1f}, C::Greater, 0.1, V::DoesNotHold},
        {double{0.1f}, C::Less, 0.1, V::DoesNotHold},
        {double{0.7f}, C::GreaterEqual, 0.7, V::Holds},  // 0.7f lies just below 0.7
        {double{0.7f}, C::Less, 0.7, V::DoesNotHold},
        {0.1005, C::Equal, 0.1, V::DoesNotHold},
        {0.1005, C::Greater, 0.1, V::Holds},
        // The tolerance grows with the numbers compared: relative 1e-6 for large ones.
        {double{123456.7f}, C::Equal, 123456.7, V::Holds},
        {123457.0, C::Equal, 123456.0, V::DoesNotHold},
        {1e-7, C::Equal, 0.0, V::Holds},
        {true, C::Equal, true, V::Holds},
        {true, C::Equal, false, V::DoesNotHold},
        {false, C::NotEqual, true, V::Holds},
        {std::string("Bob"), C::Equal, std::string("Bob"), V::Holds},
        {std::string("Bob"), C::NotEqual, std::string("Bob"), V::DoesNotHold},
        {std::string("Alice"), C::Less, std::string("Bob"), V::Holds},
        {std::string("Bob"), C::GreaterEqual, std::string("Bobby"), V::DoesNotHold},
        {std::string("15"), C::Equal, i15, V::TypeMismatch},
        {i15, C::Equal, std::string("15"), V::TypeMismatch},
        {true, C::Equal, std::int64_t{1}, V::TypeMismatch},
        {std::int64_t{1}, C::Equal, true, V::TypeMismatch},
        {std::string("true"), C::Equal, true, V::TypeMismatch},
        {true, C::Less, true, V::TypeMismatch},
    };
    for (const CompareCase& c : cases) {
        // The comparison shows up in the trace as its enumerator number, between the two described
        // values.
        SCOPED_TRACE(describeScriptValue(c.value) + " op " + std::to_string(static_cast<int>(c.comparison)) + " " +
                     describeScriptValue(c.literal));
        EXPECT_EQ(compareScriptValue(c.value, c.comparison, c.literal), c.expected);
    }
}

// explain() works from the outcome that evaluate() returned, so the message reports the value seen
// at that moment. Rows cover a value that was read but did not satisfy the condition, an object or
// key that is absent, and a type mismatch.
TEST(ScriptExpressionTest, ExplainsWhatWasReadWhenItDoesNotHold) {
    testing::FakeScriptContext context;
    // The fake looks fields up by path, component and field joined as a script writes them. The
    // misspelt /Fightr below therefore finds nothing.
    context.fields["/Fighter:HealthSystem.HitPoints"] = std::int64_t{15};
    context.store["name"] = std::string("Bob");
    context.store["volume"] = 0.25;
    const std::pair<std::string, std::string> cases[] = {
        {"/Fighter:HealthSystem.HitPoints == 20", "value was 15"},
        {"store:volume > 0.5", "value was 0.25"},
        {"store:name == Alice", R"(value was "Bob")"},
        {"/Fightr:HealthSystem.HitPoints == 20", "no object at /Fightr"},
        {"store:coins == 20", "no key coins"},
        {"store:name == 20", R"(type mismatch: value was "Bob", a string, which cannot be compared with a number)"},
        {"/Fighter:HealthSystem.HitPoints == true",
         "type mismatch: value was 15, a number, which cannot be compared with true or false"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        auto expression = parseText(text);
        ASSERT_TRUE(expression) << expression.error;
        ExpressionOutcome outcome = expression.value->evaluate(context);
        // Only Holds is ruled out, because the rows end in different verdicts; the exact message
        // tells them apart.
        EXPECT_NE(outcome.verdict, Verdict::Holds);
        EXPECT_EQ(expression.value->explain(outcome), expected);
    }
}

}  // namespace
}  // namespace app

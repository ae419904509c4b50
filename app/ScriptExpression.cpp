/*
 * Turns three words of a script line into a condition and checks it against the running game.
 * ScriptExpression::parse sends the words through parseOperand, parseComparison and parseLiteral
 * and stops at the first one that is wrong. evaluate reads the left side afresh from the
 * ScriptContext on each call and passes it to compareScriptValue, which chooses a comparison by
 * the types of both sides. Each of those comparisons boils down to a "less" and an "equal" fact
 * that decide combines for the operator. explain then words the outcome, using the literal of the
 * same expression.
 */
#include "app/ScriptExpression.h"

#include "app/InQuotes.h"
#include "app/StrictNumber.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace app {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A bare word that starts like a number must be one: "1O0" is a typo, not the string "1O0".
bool looksLikeNumber(std::string_view word) {
    std::size_t i = 0;
    if (i < word.size() && (word[i] == '-' || word[i] == '+')) {
        ++i;
    }
    if (i < word.size() && word[i] == '.') {
        ++i;
    }
    // A sign or point counts only with a digit behind it: "-.5" looks like a number, while "-" and
    // "-abc" stay strings.
    return i < word.size() && isDigit(word[i]);
}

// Every name between the separators must be there: no "//", no trailing '.'.
bool hasEmptyName(std::string_view path, char separator) {
    std::size_t start = 0;
    // In "a//b" the search from index 2 finds the separator at 2 itself, so the name there is
    // empty. In "a." it starts at 2, the end of the text, and finds nothing, which means a
    // trailing separator. An empty path fails the same way, with start and size both 0.
    while (true) {
        std::size_t next = path.find(separator, start);
        if (next == start) {
            return true;
        }
        if (next == std::string_view::npos) {
            return start == path.size();
        }
        start = next + 1;
    }
}

// Splits the left side at fixed marks. "/Main Camera:Camera.fieldOfView" has its last colon at 12,
// giving the object "/Main Camera", the component "Camera" and the field "fieldOfView". The quoted
// flag is not looked at, so a left side with blanks can be written in quotes. Whether the object
// or key exists shows only when the condition is evaluated.
Parsed<ScriptOperand> parseOperand(const ScriptWord& word) {
    using Result = Parsed<ScriptOperand>;
    std::string_view text = word.text;
    std::string bad = "bad left side " + inQuotes(text) + ": ";
    if (text.starts_with("store:")) {
        std::string_view key = text.substr(6);
        if (key.empty()) {
            return Result::failure(bad + "the key after store: is empty");
        }
        return Result::success(StoreOperand{std::string(key)});
    }
    if (!text.starts_with("/")) {
        return Result::failure(bad + "expected /Object/Path:Component.field or store:KEY");
    }
    // Component and field names never hold a ':', so the last one ends the object path.
    std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) {
        return Result::failure(bad + "expected :Component.field after the object path "
                                     "(quote the whole left side if the object name has blanks)");
    }
    std::string_view objectPath = text.substr(0, colon);
    // The leading '/' is dropped first, or the empty text before it would count as an empty name.
    // A bare "/" leaves nothing and is refused too.
    if (hasEmptyName(objectPath.substr(1), '/')) {
        return Result::failure(bad + "the object path " + inQuotes(objectPath) + " has an empty name in it");
    }
    std::string_view member = text.substr(colon + 1);
    // The first dot ends the component name; later dots belong to the field path, as in
    // "AudioList.0.volume".
    std::size_t dot = member.find('.');
    if (dot == 0 || dot == std::string_view::npos || dot + 1 == member.size()) {
        return Result::failure(bad + "expected a component type and a field after ':', as in :Camera.fieldOfView");
    }
    std::string_view field = member.substr(dot + 1);
    if (hasEmptyName(field, '.')) {
        return Result::failure(bad + "the field path " + inQuotes(field) + " has an empty name in it");
    }
    return Result::success(
        FieldOperand{std::string(objectPath), std::string(member.substr(0, dot)), std::string(field)});
}

std::optional<Comparison> parseComparison(const ScriptWord& word) {
    static constexpr std::array<std::pair<std::string_view, Comparison>, 6> operators{{
        {"==", Comparison::Equal},
        {"!=", Comparison::NotEqual},
        {"<", Comparison::Less},
        {"<=", Comparison::LessEqual},
        {">", Comparison::Greater},
        {">=", Comparison::GreaterEqual},
    }};
    // A quoted word is a string, so "==" in quotes is not taken as an operator.
    if (word.quoted) {
        return std::nullopt;
    }
    for (const auto& [symbol, comparison] : operators) {
        if (word.text == symbol) {
            return comparison;
        }
    }
    return std::nullopt;
}

Parsed<ScriptValue> parseLiteral(const ScriptWord& word) {
    using Result = Parsed<ScriptValue>;
    std::string_view text = word.text;
    if (word.quoted) {
        return Result::success(std::string(text));
    }
    if (text == "true" || text == "false") {
        return Result::success(text == "true");
    }
    if (!looksLikeNumber(text)) {
        return Result::success(std::string(text));
    }
    // A point or exponent decides the type: "100" becomes a whole number and "1e2" a double. When
    // the chosen parser refuses the word, control falls through to the failure below instead of
    // trying the other type or keeping it as a string.
    if (text.find_first_of(".eE") == std::string_view::npos) {
        if (auto whole = parseWholeNumber<std::int64_t>(text)) {
            return Result::success(*whole);
        }
    } else if (auto decimal = parseFiniteNumber<double>(text)) {
        return Result::success(*decimal);
    }
    return Result::failure("bad number " + inQuotes(text) + " (quote it if it is meant as a string)");
}

bool isOrdering(Comparison comparison) {
    return comparison != Comparison::Equal && comparison != Comparison::NotEqual;
}

// The result of a comparison from the two facts every operator can be built of.
bool decide(Comparison comparison, bool less, bool equal) {
    // Equal takes precedence over less, because the tolerance in compareNumbers can make both
    // true. 0.7f widens to about 0.69999999, which is below 0.7 yet equal within the tolerance, so
    // < gives false and <= gives true.
    switch (comparison) {
    case Comparison::Equal: return equal;
    case Comparison::NotEqual: return !equal;
    case Comparison::Less: return less && !equal;
    case Comparison::LessEqual: return less || equal;
    case Comparison::Greater: return !less && !equal;
    case Comparison::GreaterEqual: return !less || equal;
    }
    return false;
}

Verdict verdictOf(bool holds) {
    return holds ? Verdict::Holds : Verdict::DoesNotHold;
}

// A bool gives no number, so comparing true with 1 ends as a type mismatch.
std::optional<double> asNumber(const ScriptValue& value) {
    if (const auto* whole = std::get_if<std::int64_t>(&value)) {
        return static_cast<double>(*whole);
    }
    if (const auto* decimal = std::get_if<double>(&value)) {
        return *decimal;
    }
    return std::nullopt;
}

// Both arguments must hold numbers, since asNumber's result is dereferenced without a check;
// compareScriptValue tests that first.
Verdict compareNumbers(const ScriptValue& value, Comparison comparison, const ScriptValue& literal) {
    const auto* wholeValue = std::get_if<std::int64_t>(&value);
    const auto* wholeLiteral = std::get_if<std::int64_t>(&literal);
    // Two whole numbers are compared as integers, because a double cannot tell 9007199254740993
    // from 9007199254740992.
    if (wholeValue != nullptr && wholeLiteral != nullptr) {
        return verdictOf(decide(comparison, *wholeValue < *wholeLiteral, *wholeValue == *wholeLiteral));
    }
    double a = *asNumber(value);
    double b = *asNumber(literal);
    bool equal = a == b;
    if (std::holds_alternative<double>(value)) {
        // A value read as floating point is often a float widened to double, so 0.1f arrives as
        // 0.100000001490116; exact equality with the literal 0.1 would fail. Such values are equal within
        // 1e-6 absolute or 1e-6 relative, whichever is larger, and the ordering operators agree with that
        // equality (0.1f <= 0.1 holds). Whole-number values are exact and compare exactly.
        double tolerance = std::max(1e-6, 1e-6 * std::max(std::fabs(a), std::fabs(b)));
        // Near 1000 the tolerance is 0.001, so 1000.0005 equals 1000; for magnitudes up to 1 it
        // stays at 1e-6. It depends on the type of the value read, not of the literal: a whole 5
        // against 5.0000001 is compared exactly and differs.
        equal = std::fabs(a - b) <= tolerance;
    }
    return verdictOf(decide(comparison, a < b, equal));
}

const char* kindName(const ScriptValue& value) {
    if (std::holds_alternative<bool>(value)) {
        return "true or false";
    }
    if (std::holds_alternative<std::string>(value)) {
        return "a string";
    }
    return "a number";
}

}  // namespace

Verdict compareScriptValue(const ScriptValue& value, Comparison comparison, const ScriptValue& literal) {
    if (asNumber(value) && asNumber(literal)) {
        return compareNumbers(value, comparison, literal);
    }
    const auto* boolValue = std::get_if<bool>(&value);
    const auto* boolLiteral = std::get_if<bool>(&literal);
    // An ordering of two bools falls through to TypeMismatch. parse already refuses such a
    // condition, but this function can be called directly. "Less" can be passed as false because
    // == and != never look at it.
    if (boolValue != nullptr && boolLiteral != nullptr && !isOrdering(comparison)) {
        return verdictOf(decide(comparison, false, *boolValue == *boolLiteral));
    }
    const auto* text = std::get_if<std::string>(&value);
    const auto* textLiteral = std::get_if<std::string>(&literal);
    if (text != nullptr && textLiteral != nullptr) {
        return verdictOf(decide(comparison, *text < *textLiteral, *text == *textLiteral));
    }
    return Verdict::TypeMismatch;
}

std::string describeScriptValue(const ScriptValue& value) {
    if (const auto* flag = std::get_if<bool>(&value)) {
        return *flag ? "true" : "false";
    }
    if (const auto* whole = std::get_if<std::int64_t>(&value)) {
        return std::to_string(*whole);
    }
    if (const auto* decimal = std::get_if<double>(&value)) {
        // to_chars without a precision writes the shortest text that reads back as the same
        // double, at most 24 characters, so 32 are enough. A widened 0.1f therefore shows as
        // 0.10000000149011612, which tells the reader why it is not plainly 0.1.
        std::array<char, 32> buffer{};
        auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), *decimal);
        return error == std::errc{} ? std::string(buffer.data(), end) : std::string("?");
    }
    return inQuotes(std::get<std::string>(value));
}

Parsed<ScriptExpression> ScriptExpression::parse(const ScriptLine& line, std::size_t first) {
    using Result = Parsed<ScriptExpression>;
    // Only a lower bound: words after the third are not examined here, so a caller that allows no
    // more has to limit them itself.
    if (line.words.size() < first + 3) {
        return Result::failure("expected a condition LEFT OP RIGHT, as in store:coins >= 100");
    }
    auto operand = parseOperand(line.words[first]);
    if (!operand) {
        return Result::failure(operand.error);
    }
    auto comparison = parseComparison(line.words[first + 1]);
    if (!comparison) {
        return Result::failure("unknown comparison " + inQuotes(line.words[first + 1].text) +
                               " (use == != < <= > >=)");
    }
    auto literal = parseLiteral(line.words[first + 2]);
    if (!literal) {
        return Result::failure(literal.error);
    }
    // Refused while parsing, since no value read later could make an ordering against true or
    // false work.
    if (std::holds_alternative<bool>(*literal.value) && isOrdering(*comparison)) {
        return Result::failure("true and false can only be compared with == or !=");
    }
    ScriptExpression expression;
    expression.operand_ = std::move(*operand.value);
    expression.comparison_ = *comparison;
    expression.literal_ = std::move(*literal.value);
    // Taken from the raw line, so quotes and spacing appear in messages just as they were written.
    expression.text_ = std::string(line.raw(first, first + 2));
    return Result::success(std::move(expression));
}

ExpressionOutcome ScriptExpression::evaluate(ScriptContext& context) const {
    ExpressionOutcome outcome;
    if (const auto* field = std::get_if<FieldOperand>(&operand_)) {
        outcome.lookup = context.readField(field->objectPath, field->component, field->field);
    } else {
        outcome.lookup = context.readStore(std::get<StoreOperand>(operand_).key);
    }
    // Without a value the verdict keeps its default, Unresolved, and the lookup carries the reason
    // on to explain.
    if (outcome.lookup.value) {
        outcome.verdict = compareScriptValue(*outcome.lookup.value, comparison_, literal_);
    }
    return outcome;
}

std::string ScriptExpression::explain(const ExpressionOutcome& outcome) const {
    // Tested before the verdict, because there is no value to describe when the read failed.
    if (!outcome.lookup.value) {
        return outcome.lookup.error.empty() ? "the value could not be read" : outcome.lookup.error;
    }
    const ScriptValue& value = *outcome.lookup.value;
    std::string shown = "value was " + describeScriptValue(value);
    if (outcome.verdict == Verdict::TypeMismatch) {
        return "type mismatch: " + shown + ", " + kindName(value) + ", which cannot be compared with " +
               kindName(literal_);
    }
    return shown;
}

}  // namespace app

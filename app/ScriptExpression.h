#pragma once
// A script's condition, `LEFT OP RIGHT`: a value read from the game or the store compared with a literal.
//
// LEFT is a field, `/Path/To/Object:Component.field.path` (quote it when the object name has blanks), or a
// stored value, `store:KEY`. OP is one of == != < <= > >=. RIGHT is a number, true or false, or a string
// (quoted, or a bare word that does not look like a number).

#include "app/Parsed.h"
#include "app/ScriptContext.h"
#include "app/ScriptLine.h"

#include <cstddef>
#include <string>
#include <variant>

namespace app {

// A field of a component on an object in the running scene.
struct FieldOperand {
    std::string objectPath;  // "/Fighter" or "/Arena/Main Camera"
    std::string component;   // the component's type name
    std::string field;       // "HitPoints", or a dotted path into nested records: "AudioList.0.volume"
};

// A value in the progress store.
struct StoreOperand {
    std::string key;
};

using ScriptOperand = std::variant<FieldOperand, StoreOperand>;

enum class Comparison { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

// How a condition came out when evaluated once.
enum class Verdict {
    Holds,
    DoesNotHold,
    Unresolved,    // the value could not be read (no such object, component, field or key)
    TypeMismatch,  // the value's type cannot be compared with the literal (a string against a number, ...)
};

// Compares a value with a literal. Numbers compare by value whether whole or not; bools only with == and !=;
// strings with == and != and by character codes for the ordering operators. Other pairs are a mismatch.
Verdict compareScriptValue(const ScriptValue& value, Comparison comparison, const ScriptValue& literal);

// A value as a message shows it: 15, 0.25, true, "text".
std::string describeScriptValue(const ScriptValue& value);

// One evaluation: the verdict and what was read, kept for the message if the condition fails.
struct ExpressionOutcome {
    Verdict verdict = Verdict::Unresolved;
    ScriptLookup lookup;
};

class ScriptExpression {
public:
    // Reads words first, first + 1 and first + 2 of the line as LEFT OP RIGHT.
    static Parsed<ScriptExpression> parse(const ScriptLine& line, std::size_t first);

    // Reads the value from the context and compares it.
    ExpressionOutcome evaluate(ScriptContext& context) const;

    // Why the outcome is not Holds, for a failure message: "value was 15", "no object at /Fightr", ...
    std::string explain(const ExpressionOutcome& outcome) const;

    // The condition as written in the script, for messages.
    const std::string& text() const { return text_; }
    const ScriptOperand& operand() const { return operand_; }
    Comparison comparison() const { return comparison_; }
    const ScriptValue& literal() const { return literal_; }

private:
    ScriptOperand operand_;
    Comparison comparison_ = Comparison::Equal;
    ScriptValue literal_;
    std::string text_;
};

}  // namespace app

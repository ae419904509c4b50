#pragma once
// A call that content binds to a control (a button's click, a slider's change): an operation by name on the
// components of a target object, with an optional fixed argument. In a scene:
//
//     "onClick": [{"target": "/Menu/Spin", "operation": "Spin", "argument": 1},
//                 {"target": "/Menu", "component": "SpinManager", "operation": "OpenSpinPanel"}]
//
// "argument" is a whole number, a number with a fraction (1.0 is a float), a string, or absent. Without one, a
// slider passes its value. Without "component", every component of the target that has the operation is
// called (the target's activity does not matter, as with the common engines' bindings). A binding that reaches
// nothing is logged as an error naming the control, the target and the operation.

#include "engine/core/FieldCodecs.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Value.h"

#include <string>
#include <vector>

namespace engine {

class SceneObject;

// The fixed argument of a bound call; empty (monostate) when the binding has none. Read by its own codec, since
// its kind follows the JSON value.
struct UiCallArgument {
    OpArg value;

    static const FieldCodec& fieldCodec();
};

struct UiCall {
    static constexpr std::string_view typeName = "UiCall";
    static void describe(TypeBuilder<UiCall>& type) {
        type.field("target", &UiCall::target)
            .field("component", &UiCall::component)
            .field("operation", &UiCall::operation)
            .field("argument", &UiCall::argument);
    }

    Handle<SceneObject> target;
    std::string component;  // a component type name, or empty for all of the target's components
    std::string operation;
    UiCallArgument argument;

    // Makes the call, with the fixed argument or else `passed`; false (and logged) when it reaches nothing.
    // `control` names the caller in the message ("Button on /Canvas/Play").
    [[nodiscard]] bool invoke(const OpArg& passed, const std::string& control) const;
    // Why the call would reach nothing; empty when it is sound.
    [[nodiscard]] std::string problem() const;
};

// Calls every binding in order.
void invokeAll(const std::vector<UiCall>& calls, const OpArg& passed, const std::string& control);
// Logs every binding that would reach nothing, as an error; for a control's start-up.
void reportBrokenCalls(const std::vector<UiCall>& calls, const std::string& control, std::string_view listName);

}  // namespace engine

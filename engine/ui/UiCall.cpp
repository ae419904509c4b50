/*
 * Checks and carries out the calls that content binds to controls, and reads their fixed argument
 * from JSON. The codec stores the argument in the kind the JSON value has; invoke then chooses
 * between it and the value the control passes, and dispatches by name to one component or to all
 * that have the operation. problem() decides whether a call can land: invoke asks it right before
 * calling, since a target may vanish at any time, and reportBrokenCalls asks it without calling
 * anything.
 */
#include "engine/ui/UiCall.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>

namespace engine {

namespace {

struct UiCallArgumentCodec final : FieldCodec {
    std::string typeName() const override { return "call argument"; }
    // Booleans, arrays and objects match no branch and throw. The integer test also holds for
    // unsigned numbers.
    void read(void* field, const nlohmann::json& value, ReadContext&) const override {
        OpArg& arg = static_cast<UiCallArgument*>(field)->value;
        if (value.is_null()) arg = std::monostate{};
        else if (value.is_number_integer()) {
            // Taken at 64 bits so the range test sees the number before it is narrowed: 2147483647
            // passes, 2147483648 throws.
            const auto whole = value.get<std::int64_t>();
            if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
                throw std::invalid_argument("the whole number " + codecs::describeJson(value) +
                                            " does not fit in 32 bits");
            arg = static_cast<int>(whole);
        } else if (value.is_number_float()) arg = value.get<float>();
        else if (value.is_string()) arg = value.get<std::string>();
        else
            throw std::invalid_argument("expected a number, a string or null, found " + codecs::describeJson(value));
    }
    void copy(void* d, const void* s) const override {
        *static_cast<UiCallArgument*>(d) = *static_cast<const UiCallArgument*>(s);
    }
    // Widens to the kinds a FieldValue holds, int to 64 bits and float to double; an empty
    // argument has no value to give.
    std::optional<FieldValue> value(const void* f) const override {
        const OpArg& arg = static_cast<const UiCallArgument*>(f)->value;
        if (const int* i = std::get_if<int>(&arg)) return std::int64_t{*i};
        if (const float* x = std::get_if<float>(&arg)) return static_cast<double>(*x);
        if (const std::string* s = std::get_if<std::string>(&arg)) return *s;
        return std::nullopt;
    }
};

bool hasOperation(const Component& component, std::string_view operation) {
    return component.type().operation(operation) != nullptr;
}

}  // namespace

const FieldCodec& UiCallArgument::fieldCodec() {
    static const UiCallArgumentCodec codec;
    return codec;
}

// The order of the tests matters: the target is checked before anything reads its components, and
// a named component before its operations are looked up.
std::string UiCall::problem() const {
    SceneObject* object = target.get();
    if (!object) return "its target does not exist";
    if (operation.empty()) return "it names no operation";
    if (!component.empty()) {
        Component* named = object->getComponent(component);
        if (!named) return object->path() + " has no " + component;
        if (!hasOperation(*named, operation)) return component + " has no operation \"" + operation + "\"";
        return {};
    }
    for (const auto& c : object->components())
        if (hasOperation(*c, operation)) return {};
    return "no component of " + object->path() + " has an operation \"" + operation + "\"";
}

bool UiCall::invoke(const OpArg& passed, const std::string& control) const {
    // An empty reason is what makes the unchecked dereferences below valid: the target exists, and
    // so does a named component.
    if (std::string why = problem(); !why.empty()) {
        log::error(control + ": the call of \"" + operation + "\" reaches nothing: " + why);
        return false;
    }
    // The fixed argument wins: with 1 bound, a slider at 0.5 still calls with 1.
    const OpArg& arg = std::holds_alternative<std::monostate>(argument.value) ? passed : argument.value;
    SceneObject& object = *target;
    if (!component.empty()) return object.getComponent(component)->callOperation(operation, arg);
    bool called = false;
    // By index: an operation may add components to its own object.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        // The call stands left of the || so that it runs even when an earlier component has
        // already succeeded; swapped, the later components would be skipped.
        if (hasOperation(c, operation)) called = c.callOperation(operation, arg) || called;
    }
    return called;
}

// Results are dropped, so a binding that fails does not stop those after it.
void invokeAll(const std::vector<UiCall>& calls, const OpArg& passed, const std::string& control) {
    const std::vector<UiCall> snapshot = calls;  // a called operation may change the control's bindings
    for (const UiCall& call : snapshot) static_cast<void>(call.invoke(passed, control));  // a miss is logged
}

// The index in the message counts from zero: the second binding of "onClick" is reported as
// onClick[1].
void reportBrokenCalls(const std::vector<UiCall>& calls, const std::string& control, std::string_view listName) {
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (std::string why = calls[i].problem(); !why.empty())
            log::error(control + ": " + std::string(listName) + "[" + std::to_string(i) + "] (\"" + calls[i].operation +
                       "\") reaches nothing: " + why);
}

}  // namespace engine

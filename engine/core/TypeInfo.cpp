/*
 * Finds described fields and operations by scanning their lists, applies field codecs across an
 * object, and calls operations by name. A call looks up its operation, passes the argument through
 * convert, then hands the result to the stored function. Objects arrive as untyped pointers, so
 * callers must pass one of the described type.
 */
#include "engine/core/TypeInfo.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

// Throws std::bad_function_call when create_ is empty; isComponent() tells beforehand.
std::unique_ptr<Component> TypeInfo::create() const { return create_(); }

const FieldInfo* TypeInfo::field(std::string_view name) const {
    for (const auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view name) const {
    for (const auto& op : operations_)
        if (op.name == name) return &op;
    return nullptr;
}

void TypeInfo::rememberKinship(std::size_t lookup, bool is) const {
    // Ids skipped by the growth stay Unknown: recording id 5 in an empty table makes six entries,
    // five still unasked.
    if (lookup >= kinship_.size()) kinship_.resize(lookup + 1, Kinship::Unknown);
    kinship_[lookup] = is ? Kinship::Is : Kinship::IsNot;
}

void TypeInfo::copyFields(void* destination, const void* source) const {
    for (const auto& f : fields_)
        if (!f.readOnly()) f.codec->copy(f.address(destination), f.address(const_cast<void*>(source)));
}

void TypeInfo::remapFields(void* object, const RemapTable& table) const {
    for (const auto& f : fields_) f.codec->remap(f.address(object), table);
}

namespace {

// Brings an argument to the kind the operation takes, or reports that it cannot.
std::optional<OpArg> convert(const OpArg& argument, ArgKind kind) {
    switch (kind) {
    // Whatever was passed is dropped, so an operation without an argument accepts a call with any
    // kind.
    case ArgKind::None: return OpArg{};
    case ArgKind::Int:
        if (std::holds_alternative<int>(argument)) return argument;
        // The cast drops the fraction towards zero: 2.9 becomes 2 and -2.9 becomes -2.
        if (std::holds_alternative<float>(argument)) return OpArg{static_cast<int>(std::get<float>(argument))};
        if (std::holds_alternative<std::monostate>(argument)) return OpArg{0};
        return std::nullopt;
    case ArgKind::Float:
        if (std::holds_alternative<float>(argument)) return argument;
        if (std::holds_alternative<int>(argument)) return OpArg{static_cast<float>(std::get<int>(argument))};
        if (std::holds_alternative<std::monostate>(argument)) return OpArg{0.0f};
        return std::nullopt;
    case ArgKind::String:
        if (std::holds_alternative<std::string>(argument)) return argument;
        if (std::holds_alternative<std::monostate>(argument)) return OpArg{std::string{}};
        return std::nullopt;
    case ArgKind::Object:
        if (std::holds_alternative<SceneObject*>(argument)) return argument;
        if (std::holds_alternative<std::monostate>(argument)) return OpArg{static_cast<SceneObject*>(nullptr)};
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

bool TypeInfo::call(void* object, std::string_view operation, const OpArg& argument) const {
    const OperationInfo* op = this->operation(operation);
    // An unknown name fails silently, whereas a refused argument also logs a warning.
    if (!op) return false;
    auto converted = convert(argument, op->argument);
    if (!converted) {
        log::warning(name_ + "." + op->name + " was called with an argument of the wrong kind; not called");
        return false;
    }
    // The variant now holds the alternative matching the declared kind, empty for None.
    op->call(object, *converted);
    return true;
}

}  // namespace engine

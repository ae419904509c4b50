#pragma once
// Reflection: each component, record and data-asset type describes itself once (its fields and its
// operations by name). The one description serves the content loader, copies of prototypes, messages,
// delayed calls, animation events, button bindings and the automation scripts.

#include "engine/core/FieldCodec.h"
#include "engine/core/Value.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class Asset;
class Component;
class TypeInfo;
template <class T>
const TypeInfo& typeInfoOf();

// What a described field is for. A setting is written by content and copied with its object. A state field is
// the component's run-time state: scripts, tests and the game read it by name like any other field, but content
// cannot set it (a scene or prototype that does is a content error) and a copy of an object does not take it
// over: the copy starts from the type's built-in value, as a new object would.
enum class FieldKind { Setting, State };

// The message of content that sets a state field.
inline constexpr std::string_view ReadOnlyMessage = "is read-only (run-time state, which content cannot set)";

struct FieldInfo {
    std::string name;
    const FieldCodec* codec;
    std::function<void*(void*)> address;  // from the described object to the field
    FieldKind kind = FieldKind::Setting;
    // The values content may give a number field, when its description declares them (`.range(0, 1)`).
    std::optional<std::pair<double, double>> range;

    bool readOnly() const { return kind == FieldKind::State; }
};

// The kind of the one argument an operation takes.
enum class ArgKind { None, Int, Float, String, Object };

struct OperationInfo {
    std::string name;
    ArgKind argument;
    std::function<void(void*, const OpArg&)> call;
};

class TypeInfo {
public:
    TypeInfo(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<OperationInfo>& operations() const { return operations_; }
    const FieldInfo* field(std::string_view name) const;
    const OperationInfo* operation(std::string_view name) const;
    bool isComponent() const { return static_cast<bool>(create_); }

    // Components only: a new instance with its built-in values, and the described object behind a component.
    std::unique_ptr<Component> create() const;
    void* self(Component& component) const { return self_(&component); }
    // Data assets only: the described object behind an asset.
    void* self(Asset& asset) const { return assetSelf_(&asset); }

    // Copies every setting from `source` to `destination` (both of this type); state fields are left alone.
    void copyFields(void* destination, const void* source) const;
    // Redirects the references of every field, whatever its kind.
    void remapFields(void* object, const RemapTable& table) const;

    // Whether an object of this type is also a `lookup` type (a base class or interface, see ComponentLookup.h):
    // unknown until first asked and remembered, so that finding components by type is a table read after the
    // first cast. The world and its types are used from one thread, which is what lets this be a plain table.
    enum class Kinship : std::uint8_t { Unknown, Is, IsNot };
    Kinship kinship(std::size_t lookup) const {
        return lookup < kinship_.size() ? kinship_[lookup] : Kinship::Unknown;
    }
    void rememberKinship(std::size_t lookup, bool is) const;

    // Calls an operation; an argument of another kind is converted where that is lossless in meaning
    // (int and float into each other, none into the kind's zero value), otherwise the call is refused.
    // Returns false when the operation does not exist or was refused.
    bool call(void* object, std::string_view operation, const OpArg& argument) const;

private:
    template <class T>
    friend class TypeBuilder;
    template <class T>
    friend const TypeInfo& typeInfoOf();

    std::string name_;
    std::type_index type_;
    std::vector<FieldInfo> fields_;
    std::vector<OperationInfo> operations_;
    std::function<std::unique_ptr<Component>()> create_;
    std::function<void*(Component*)> self_;
    std::function<void*(Asset*)> assetSelf_;
    mutable std::vector<Kinship> kinship_;  // by lookup id
};

}  // namespace engine

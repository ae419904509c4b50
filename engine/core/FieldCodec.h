#pragma once
// How one C++ field type is read from content, copied between copies of a prototype, redirected when a copy
// is made, and read back as a plain value. One codec instance per type ("type object").

#include "engine/core/Value.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace engine {

class Component;
class SceneObject;
class Layers;

// What reading a field from content may need besides the JSON value: references resolved once the whole tree
// exists. Errors are thrown as ContentError by the reader, with the field path filled in by the caller.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    // Resolves `path` after the whole tree is built, then calls `bind` with the object found; `bind` returns an
    // error text (empty when the object fits). `path` is "/Root/Child", or "prototype:Name" for a prototype.
    virtual void deferReference(std::string path, std::function<std::string(SceneObject&)> bind) = 0;
    // The project's layer names, for layer masks written as lists of names; nullptr where none are known.
    virtual const Layers* layers() const { return nullptr; }
};

// Where the objects and components of a copied tree went, for redirecting references inside the copy.
struct RemapTable {
    std::unordered_map<const SceneObject*, SceneObject*> objects;
    std::unordered_map<const Component*, Component*> components;
};

class FieldCodec {
public:
    virtual ~FieldCodec() = default;
    // A short name for messages: "int", "float", "string", "vec3", "reference to Text", "list of AudioItem".
    [[nodiscard]] virtual std::string typeName() const = 0;
    // Reads the JSON value into the field; throws std::invalid_argument with a message on a wrong value.
    virtual void read(void* field, const nlohmann::json& value, ReadContext& context) const = 0;
    virtual void copy(void* destination, const void* source) const = 0;
    // Redirects references found in the table; only reference, list and record codecs do anything.
    virtual void remap(void* /*field*/, const RemapTable& /*table*/) const {}
    // The field as a plain value, for scalars, enums (their name) and references (the target's name).
    [[nodiscard]] virtual std::optional<FieldValue> value(const void* /*field*/) const { return std::nullopt; }
    // One step into a list (an index) or a record (a field name): the element's address and codec.
    [[nodiscard]] virtual std::pair<void*, const FieldCodec*> child(void* /*field*/, std::string_view /*step*/) const {
        return {nullptr, nullptr};
    }
};

}  // namespace engine

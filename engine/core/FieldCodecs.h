#pragma once
// The codecs of the field types components may have: whole numbers, floats, bools, strings, vectors,
// rotations, enumerations, handles to objects and components, lists, and records (plain described structs).
//
// Nothing here needs the JSON library: the plain codecs live in FieldCodecs.cpp, and the templated ones hand
// the JSON value to small functions there (readEnumName, readReferencePath, readList, readRecord), so that a
// component header costs its includers no JSON parsing code.

#include "engine/core/EnumNames.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Handle.h"
#include "engine/core/ReflectedField.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class SceneObject;
class TypeInfo;

template <class T>
const TypeInfo& typeInfoOf();
template <ReflectedField T>
[[nodiscard]] const FieldCodec& codecFor();
struct FieldInfo;

namespace codecs {

[[nodiscard]] std::string describeJson(const nlohmann::json& value);  // a short quote of a value for messages

// The codecs of the plain values (int, float, bool, string, vec2 to vec4, rotation, layer mask).
[[nodiscard]] const FieldCodec& intCodec();
[[nodiscard]] const FieldCodec& floatCodec();
[[nodiscard]] const FieldCodec& boolCodec();
[[nodiscard]] const FieldCodec& stringCodec();
[[nodiscard]] const FieldCodec& vec2Codec();
[[nodiscard]] const FieldCodec& vec3Codec();
[[nodiscard]] const FieldCodec& vec4Codec();
[[nodiscard]] const FieldCodec& quatCodec();
[[nodiscard]] const FieldCodec& layerMaskCodec();

// The index in `names` of the member the value names; throws std::invalid_argument listing the names otherwise.
[[nodiscard]] std::size_t readEnumName(const nlohmann::json& value, const std::string_view* names, std::size_t count);

// An enumeration, written by the name of its member.
template <class E>
struct EnumCodec final : FieldCodec {
    static constexpr std::size_t Count = std::size(EnumNames<E>::entries);
    static constexpr std::array<std::string_view, Count> names = [] {
        std::array<std::string_view, Count> list{};
        for (std::size_t i = 0; i < Count; ++i) list[i] = EnumNames<E>::entries[i].name;
        return list;
    }();

    std::string typeName() const override { return std::string(EnumNames<E>::typeName); }
    void read(void* field, const nlohmann::json& value, ReadContext&) const override {
        *static_cast<E*>(field) = EnumNames<E>::entries[readEnumName(value, names.data(), Count)].value;
    }
    void copy(void* d, const void* s) const override { *static_cast<E*>(d) = *static_cast<const E*>(s); }
    std::optional<FieldValue> value(const void* f) const override {
        for (const auto& entry : EnumNames<E>::entries)
            if (entry.value == *static_cast<const E*>(f)) return std::string(entry.name);
        return std::int64_t{static_cast<std::int64_t>(*static_cast<const E*>(f))};
    }
};

// The path a reference is written as, or nothing for null; throws std::invalid_argument for anything else.
[[nodiscard]] std::optional<std::string> readReferencePath(const nlohmann::json& value);
[[nodiscard]] std::string objectRefError(SceneObject& object, std::string_view componentName);
[[nodiscard]] std::string objectNameOf(const SceneObject* object);
[[nodiscard]] SceneObject* remapObject(const SceneObject* object, const RemapTable& table);
[[nodiscard]] Component* remapComponent(const Component* component, const RemapTable& table);

// Looked up at instantiation, when SceneObject is complete.
template <class T, class Object>
T* componentOf(Object& object) {
    return object.template getComponent<T>();
}

// A handle to a scene object, or to a component of one, written as the object's path ("/Canvas/Coins"),
// "prototype:Name" for a prototype, or null.
template <class T>
struct HandleCodec final : FieldCodec {
    std::string typeName() const override {
        if constexpr (std::is_same_v<T, SceneObject>) return "reference to an object";
        else return "reference to " + std::string(T::typeName);
    }
    void read(void* field, const nlohmann::json& value, ReadContext& context) const override {
        auto* handle = static_cast<Handle<T>*>(field);
        std::optional<std::string> path = readReferencePath(value);
        if (!path) {
            handle->reset();
            return;
        }
        context.deferReference(std::move(*path), [handle](SceneObject& object) -> std::string {
            if constexpr (std::is_same_v<T, SceneObject>) {
                *handle = Handle<SceneObject>(&object);
                return {};
            } else {
                T* component = componentOf<T>(object);
                if (!component) return objectRefError(object, T::typeName);
                *handle = Handle<T>(component);
                return {};
            }
        });
    }
    void copy(void* d, const void* s) const override {
        *static_cast<Handle<T>*>(d) = *static_cast<const Handle<T>*>(s);
    }
    void remap(void* field, const RemapTable& table) const override {
        auto* handle = static_cast<Handle<T>*>(field);
        if constexpr (std::is_same_v<T, SceneObject>) {
            if (SceneObject* target = remapObject(handle->get(), table)) *handle = Handle<SceneObject>(target);
        } else {
            if (Component* target = remapComponent(handle->get(), table))
                *handle = Handle<T>(static_cast<T*>(target));
        }
    }
    std::optional<FieldValue> value(const void* f) const override {
        const T* target = static_cast<const Handle<T>*>(f)->get();
        if constexpr (std::is_same_v<T, SceneObject>) return objectNameOf(target);
        else return objectNameOf(target ? &target->object() : nullptr);
    }
};

// What reading a list needs of its std::vector, so that the reading itself is written once, without templates.
struct ListAccess {
    void (*resize)(void* list, std::size_t size);  // clears, then makes `size` built-in elements
    void* (*element)(void* list, std::size_t index);
    const FieldCodec& elementCodec;
};

// Reads a JSON array into a list, element by element; an error names the element ("[2]: ...").
void readList(void* list, const ListAccess& access, const nlohmann::json& value, ReadContext& context);
// The index a step into a list names, written as digits ("0", "12"); `size` when it names no element.
[[nodiscard]] std::size_t parseIndex(std::string_view step, std::size_t size);

// A list, written as a JSON array; an element is reached by its index ("AudioList.0").
template <class E>
struct VectorCodec final : FieldCodec {
    using List = std::vector<E>;
    static void resize(void* list, std::size_t size) {
        static_cast<List*>(list)->clear();
        static_cast<List*>(list)->resize(size);  // sized first: elements hold deferred references by address
    }
    static void* element(void* list, std::size_t index) { return &(*static_cast<List*>(list))[index]; }

    std::string typeName() const override { return "list of " + codecFor<E>().typeName(); }
    void read(void* field, const nlohmann::json& value, ReadContext& context) const override {
        readList(field, ListAccess{&resize, &element, codecFor<E>()}, value, context);
    }
    void copy(void* d, const void* s) const override { *static_cast<List*>(d) = *static_cast<const List*>(s); }
    void remap(void* field, const RemapTable& table) const override {
        for (auto& item : *static_cast<List*>(field)) codecFor<E>().remap(&item, table);
    }
    std::optional<FieldValue> value(const void* f) const override {
        return std::int64_t{static_cast<std::int64_t>(static_cast<const List*>(f)->size())};
    }
    std::pair<void*, const FieldCodec*> child(void* field, std::string_view step) const override {
        auto& list = *static_cast<List*>(field);
        const std::size_t index = parseIndex(step, list.size());
        if (index >= list.size()) return {nullptr, nullptr};
        return {&list[index], &codecFor<E>()};
    }
};

// Reads a JSON object of described fields into a record or an asset; an error names the field (".volume: ...").
// A field of the read-only kind is refused.
void readRecord(const TypeInfo& type, void* record, const nlohmann::json& value, ReadContext& context);
// Throws std::invalid_argument when the field, just read at `address`, holds a number outside its declared range.
void checkRange(const FieldInfo& field, const void* address);
[[nodiscard]] std::pair<void*, const FieldCodec*> recordChild(const TypeInfo& type, void* record, std::string_view step);
// Redirects the references of every field, whatever its kind.
void remapRecord(const TypeInfo& type, void* record, const RemapTable& table);

// A plain described struct (it has typeName and describe but is not a component), written as a JSON object.
// Copied whole, by its own assignment: a record is a value, whatever kinds its fields are.
template <class R>
struct RecordCodec final : FieldCodec {
    std::string typeName() const override { return std::string(R::typeName); }
    void read(void* field, const nlohmann::json& value, ReadContext& context) const override {
        readRecord(typeInfoOf<R>(), field, value, context);
    }
    void copy(void* d, const void* s) const override { *static_cast<R*>(d) = *static_cast<const R*>(s); }
    void remap(void* field, const RemapTable& table) const override { remapRecord(typeInfoOf<R>(), field, table); }
    std::pair<void*, const FieldCodec*> child(void* field, std::string_view step) const override {
        return recordChild(typeInfoOf<R>(), field, step);
    }
};

}  // namespace codecs

// The one codec of a field type.
template <ReflectedField T>
const FieldCodec& codecFor() {
    using namespace codecs;
    if constexpr (HasOwnCodec<T>) return T::fieldCodec();
    else if constexpr (std::is_same_v<T, int>) return intCodec();
    else if constexpr (std::is_same_v<T, float>) return floatCodec();
    else if constexpr (std::is_same_v<T, bool>) return boolCodec();
    else if constexpr (std::is_same_v<T, std::string>) return stringCodec();
    else if constexpr (std::is_same_v<T, glm::vec2>) return vec2Codec();
    else if constexpr (std::is_same_v<T, glm::vec3>) return vec3Codec();
    else if constexpr (std::is_same_v<T, glm::vec4>) return vec4Codec();
    else if constexpr (std::is_same_v<T, glm::quat>) return quatCodec();
    else if constexpr (std::is_same_v<T, LayerMask>) return layerMaskCodec();
    else if constexpr (std::is_enum_v<T>) { static const EnumCodec<T> c; return c; }
    else if constexpr (IsHandle<T>::value) { static const HandleCodec<typename IsHandle<T>::Target> c; return c; }
    else if constexpr (IsVector<T>::value) { static const VectorCodec<typename IsVector<T>::Element> c; return c; }
    else { static const RecordCodec<T> c; return c; }
}

}  // namespace engine

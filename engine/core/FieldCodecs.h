#pragma once
// The codecs of the field types components may have: whole numbers, floats, bools, strings, vectors,
// rotations, enumerations, handles to objects and components, lists, and records (plain described structs).

#include "engine/core/EnumNames.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class SceneObject;
class TypeInfo;

template <class T>
const TypeInfo& typeInfoOf();
template <class T>
class TypeBuilder;
template <class T>
const FieldCodec& codecFor();

namespace codecs {

std::string describeJson(const nlohmann::json& value);  // a short quote of a value for messages

struct IntCodec final : FieldCodec {
    std::string typeName() const override { return "int"; }
    void read(void* field, const nlohmann::json& value, ReadContext&) const override;
    void copy(void* d, const void* s) const override { *static_cast<int*>(d) = *static_cast<const int*>(s); }
    std::optional<FieldValue> value(const void* f) const override { return std::int64_t{*static_cast<const int*>(f)}; }
};

struct FloatCodec final : FieldCodec {
    std::string typeName() const override { return "float"; }
    void read(void* field, const nlohmann::json& value, ReadContext&) const override;
    void copy(void* d, const void* s) const override { *static_cast<float*>(d) = *static_cast<const float*>(s); }
    std::optional<FieldValue> value(const void* f) const override {
        return static_cast<double>(*static_cast<const float*>(f));
    }
};

struct BoolCodec final : FieldCodec {
    std::string typeName() const override { return "bool"; }
    void read(void* field, const nlohmann::json& value, ReadContext&) const override;
    void copy(void* d, const void* s) const override { *static_cast<bool*>(d) = *static_cast<const bool*>(s); }
    std::optional<FieldValue> value(const void* f) const override { return *static_cast<const bool*>(f); }
};

struct StringCodec final : FieldCodec {
    std::string typeName() const override { return "string"; }
    void read(void* field, const nlohmann::json& value, ReadContext&) const override;
    void copy(void* d, const void* s) const override {
        *static_cast<std::string*>(d) = *static_cast<const std::string*>(s);
    }
    std::optional<FieldValue> value(const void* f) const override { return *static_cast<const std::string*>(f); }
};

// glm::vec2, vec3 and vec4 from an array of 2, 3 or 4 numbers.
template <int N>
struct VecCodec final : FieldCodec {
    using Vec = glm::vec<N, float, glm::defaultp>;
    std::string typeName() const override { return "vec" + std::to_string(N); }
    void read(void* field, const nlohmann::json& value, ReadContext&) const override {
        if (!value.is_array() || value.size() != N)
            throw std::invalid_argument("expected an array of " + std::to_string(N) + " numbers, found " +
                                        describeJson(value));
        Vec v;
        for (int i = 0; i < N; ++i) {
            const auto& element = value[static_cast<std::size_t>(i)];
            if (!element.is_number()) throw std::invalid_argument("expected numbers, found " + describeJson(element));
            v[i] = element.get<float>();
        }
        *static_cast<Vec*>(field) = v;
    }
    void copy(void* d, const void* s) const override { *static_cast<Vec*>(d) = *static_cast<const Vec*>(s); }
};

// A rotation from Euler angles in degrees, [x, y, z].
struct QuatCodec final : FieldCodec {
    std::string typeName() const override { return "rotation"; }
    void read(void* field, const nlohmann::json& value, ReadContext&) const override;
    void copy(void* d, const void* s) const override {
        *static_cast<glm::quat*>(d) = *static_cast<const glm::quat*>(s);
    }
};

// An enumeration, written by the name of its member.
template <class E>
struct EnumCodec final : FieldCodec {
    std::string typeName() const override { return std::string(EnumNames<E>::typeName); }
    void read(void* field, const nlohmann::json& value, ReadContext&) const override {
        if (value.is_string()) {
            for (const auto& entry : EnumNames<E>::entries)
                if (value.get<std::string>() == entry.name) {
                    *static_cast<E*>(field) = entry.value;
                    return;
                }
        }
        std::string names;
        for (const auto& entry : EnumNames<E>::entries) names += (names.empty() ? "" : ", ") + std::string(entry.name);
        throw std::invalid_argument("expected one of " + names + ", found " + describeJson(value));
    }
    void copy(void* d, const void* s) const override { *static_cast<E*>(d) = *static_cast<const E*>(s); }
    std::optional<FieldValue> value(const void* f) const override {
        for (const auto& entry : EnumNames<E>::entries)
            if (entry.value == *static_cast<const E*>(f)) return std::string(entry.name);
        return std::int64_t{static_cast<std::int64_t>(*static_cast<const E*>(f))};
    }
};

// A layer mask, written as a list of the project's layer names: ["Enemy", "DestroyableObject"]. A name the
// project does not have is an error, so a misspelt layer is caught when the content loads.
struct LayerMaskCodec final : FieldCodec {
    std::string typeName() const override { return "layer mask"; }
    void read(void* field, const nlohmann::json& value, ReadContext& context) const override;
    void copy(void* d, const void* s) const override {
        *static_cast<LayerMask*>(d) = *static_cast<const LayerMask*>(s);
    }
    // The mask's bits, layer 0 lowest.
    std::optional<FieldValue> value(const void* f) const override {
        return std::int64_t{static_cast<const LayerMask*>(f)->bits};
    }
};

std::string objectRefError(SceneObject& object, std::string_view componentName);
std::string objectNameOf(const SceneObject* object);
SceneObject* remapObject(const SceneObject* object, const RemapTable& table);
Component* remapComponent(const Component* component, const RemapTable& table);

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
        if (value.is_null()) {
            handle->reset();
            return;
        }
        if (!value.is_string())
            throw std::invalid_argument("expected an object path or null, found " + describeJson(value));
        context.deferReference(value.get<std::string>(), [handle](SceneObject& object) -> std::string {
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

// A list, written as a JSON array; an element is reached by its index ("AudioList.0").
template <class E>
struct VectorCodec final : FieldCodec {
    std::string typeName() const override { return "list of " + codecFor<E>().typeName(); }
    void read(void* field, const nlohmann::json& value, ReadContext& context) const override {
        if (!value.is_array()) throw std::invalid_argument("expected an array, found " + describeJson(value));
        auto& list = *static_cast<std::vector<E>*>(field);
        list.clear();
        list.resize(value.size());  // sized first: elements hold deferred references by address
        for (std::size_t i = 0; i < value.size(); ++i) {
            try {
                codecFor<E>().read(&list[i], value[i], context);
            } catch (const std::invalid_argument& e) {
                throw std::invalid_argument("[" + std::to_string(i) + "]: " + e.what());
            }
        }
    }
    void copy(void* d, const void* s) const override {
        *static_cast<std::vector<E>*>(d) = *static_cast<const std::vector<E>*>(s);
    }
    void remap(void* field, const RemapTable& table) const override {
        for (auto& element : *static_cast<std::vector<E>*>(field)) codecFor<E>().remap(&element, table);
    }
    std::optional<FieldValue> value(const void* f) const override {
        return std::int64_t{static_cast<std::int64_t>(static_cast<const std::vector<E>*>(f)->size())};
    }
    std::pair<void*, const FieldCodec*> child(void* field, std::string_view step) const override {
        auto& list = *static_cast<std::vector<E>*>(field);
        std::size_t index = 0;
        for (char c : step) {
            if (c < '0' || c > '9') return {nullptr, nullptr};
            index = index * 10 + static_cast<std::size_t>(c - '0');
        }
        if (step.empty() || index >= list.size()) return {nullptr, nullptr};
        return {&list[index], &codecFor<E>()};
    }
};

void readRecord(const TypeInfo& type, void* record, const nlohmann::json& value, ReadContext& context);
std::pair<void*, const FieldCodec*> recordChild(const TypeInfo& type, void* record, std::string_view step);

// A plain described struct (it has typeName and describe but is not a component), written as a JSON object.
template <class R>
struct RecordCodec final : FieldCodec {
    std::string typeName() const override { return std::string(R::typeName); }
    void read(void* field, const nlohmann::json& value, ReadContext& context) const override {
        readRecord(typeInfoOf<R>(), field, value, context);
    }
    void copy(void* d, const void* s) const override { *static_cast<R*>(d) = *static_cast<const R*>(s); }
    void remap(void* field, const RemapTable& table) const override { typeInfoOf<R>().remapFields(field, table); }
    std::pair<void*, const FieldCodec*> child(void* field, std::string_view step) const override {
        return recordChild(typeInfoOf<R>(), field, step);
    }
};

template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {
    using Element = E;
};

}  // namespace codecs

// The one codec of a field type.
template <class T>
const FieldCodec& codecFor() {
    using namespace codecs;
    if constexpr (std::is_same_v<T, int>) { static const IntCodec c; return c; }
    else if constexpr (std::is_same_v<T, float>) { static const FloatCodec c; return c; }
    else if constexpr (std::is_same_v<T, bool>) { static const BoolCodec c; return c; }
    else if constexpr (std::is_same_v<T, std::string>) { static const StringCodec c; return c; }
    else if constexpr (std::is_same_v<T, glm::vec2>) { static const VecCodec<2> c; return c; }
    else if constexpr (std::is_same_v<T, glm::vec3>) { static const VecCodec<3> c; return c; }
    else if constexpr (std::is_same_v<T, glm::vec4>) { static const VecCodec<4> c; return c; }
    else if constexpr (std::is_same_v<T, glm::quat>) { static const QuatCodec c; return c; }
    else if constexpr (std::is_same_v<T, LayerMask>) { static const LayerMaskCodec c; return c; }
    else if constexpr (std::is_enum_v<T>) { static const EnumCodec<T> c; return c; }
    else if constexpr (IsHandle<T>::value) { static const HandleCodec<typename IsHandle<T>::Target> c; return c; }
    else if constexpr (IsVector<T>::value) { static const VectorCodec<typename IsVector<T>::Element> c; return c; }
    else { static const RecordCodec<T> c; return c; }
}

}  // namespace engine

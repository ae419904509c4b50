#pragma once
// What a reflected field may be: the types that have a codec. Describing a field of any other type (here a
// double) stops the build with one error, whose notes lead to the describe() line and to this concept:
//
//     Scale.h:17:19:  required from here
//     TypeBuilder.h:92:23: error: static assertion failed: a described field's type must be a ReflectedField
//                          (engine/core/ReflectedField.h lists them)
//     ReflectedField.h:89:48: note: the expression '(reflectable<T>)() [with T = double]' evaluated to 'false'
//
// instead of a page of template errors from inside the codecs (tests/engine/core/compile checks it).

#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"

#include <glm/fwd.hpp>

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class FieldCodec;
template <class T>
class TypeBuilder;

namespace codecs {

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

// The plain values the engine reads itself.
template <class T>
concept PlainField = std::same_as<T, int> || std::same_as<T, float> || std::same_as<T, bool> ||
                     std::same_as<T, std::string> || std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3> ||
                     std::same_as<T, glm::vec4> || std::same_as<T, glm::quat> || std::same_as<T, LayerMask>;

// An enumeration whose member names are given (EnumNames), so content can name its values.
template <class T>
concept NamedEnum = std::is_enum_v<T> && requires {
    { EnumNames<T>::typeName } -> std::convertible_to<std::string_view>;
    EnumNames<T>::entries;
};

// A plain struct that describes itself like a component, written as a JSON object of its fields.
template <class T>
concept DescribedRecord = std::is_class_v<T> && !std::is_base_of_v<Component, T> && requires(TypeBuilder<T>& type) {
    { T::typeName } -> std::convertible_to<std::string_view>;
    T::describe(type);
};

// A type that brings its own codec: `static const FieldCodec& fieldCodec();`, written in its own source.
template <class T>
concept HasOwnCodec = requires {
    { T::fieldCodec() } -> std::same_as<const FieldCodec&>;
};

namespace codecs {

// Lists are checked element type by element type, which a concept cannot do by naming itself.
template <class T>
consteval bool reflectable() {
    if constexpr (IsVector<T>::value) return reflectable<typename IsVector<T>::Element>();
    else return PlainField<T> || NamedEnum<T> || IsHandle<T>::value || HasOwnCodec<T> || DescribedRecord<T>;
}

}  // namespace codecs

// A type a component, record or data asset may describe as a field: a plain value, a named enumeration, a
// handle to an object or a component, a list of reflected fields, a described record, or a type with its own
// codec.
template <class T>
concept ReflectedField = codecs::reflectable<T>();

}  // namespace engine

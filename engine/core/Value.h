#pragma once
// Values that cross the reflection boundary: arguments of operations called by name, and field values read
// by name (the automation scripts, an inspector).

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

class SceneObject;

// The argument of an operation called by name: none, an int, a float, a string or a scene object.
using OpArg = std::variant<std::monostate, int, float, std::string, SceneObject*>;

// A field read by name, as a plain value.
using FieldValue = std::variant<bool, std::int64_t, double, std::string>;

}  // namespace engine

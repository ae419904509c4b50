// Every JSON read of a reflected field happens in this file: the plain codecs, and the parts of the templated
// codecs that look at the JSON value.
#include "engine/core/FieldCodecs.h"

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>
#include <limits>
#include <stdexcept>

namespace engine::codecs {
namespace {

// The void pointers carry no type, so the caller must pass the address of an int, and likewise the
// matching type for the other codecs below. The codec holds no data, which lets one const instance
// serve every int field.
struct IntCodec final : FieldCodec {
    std::string typeName() const override { return "int"; }
    void read(void* field, const nlohmann::json& value, ReadContext&) const override {
        // A number written with a fraction is refused even when it is whole: 3 is read, 3.0 is
        // not.
        if (!value.is_number_integer())
            throw std::invalid_argument("expected a whole number, found " + describeJson(value));
        const auto wide = value.get<std::int64_t>();
        // Values above the signed 64-bit range wrap when read as signed: 18446744073709551615
        // would arrive in `wide` as -1 and pass the range check below, so unsigned values are
        // compared unsigned first.
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(INT32_MAX))
            throw std::invalid_argument("whole number " + describeJson(value) + " is too large");
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
            throw std::invalid_argument("whole number " + describeJson(value) + " is out of range");
        *static_cast<int*>(field) = static_cast<int>(wide);
    }
    void copy(void* d, const void* s) const override { *static_cast<int*>(d) = *static_cast<const int*>(s); }
    // Widened to 64 bits because checkRange looks for whole numbers as std::int64_t.
    std::optional<FieldValue> value(const void* f) const override { return std::int64_t{*static_cast<const int*>(f)}; }
};

// No position, size, angle or setting of a game means a number this large; beyond it a value is a mistake in the
// file (1e30 for 10.3), refused rather than left to overflow into infinities later.
constexpr double LargestContentNumber = 1e9;

// Shared by the float and vector codecs, so one limit holds for both. Whole numbers are accepted
// too: 3 becomes 3.0f.
float contentFloat(const nlohmann::json& value) {
    if (!value.is_number()) throw std::invalid_argument("expected a number, found " + describeJson(value));
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::abs(number) > LargestContentNumber)
        throw std::invalid_argument("number " + describeJson(value) + " is out of range (at most 1e9 either way)");
    // The limit above is far inside the range of float, so narrowing can lose digits but cannot
    // overflow.
    return static_cast<float>(number);
}

struct FloatCodec final : FieldCodec {
    std::string typeName() const override { return "float"; }
    void read(void* field, const nlohmann::json& value, ReadContext&) const override {
        *static_cast<float*>(field) = contentFloat(value);
    }
    void copy(void* d, const void* s) const override { *static_cast<float*>(d) = *static_cast<const float*>(s); }
    // Widened to double, the form in which checkRange looks for real numbers.
    std::optional<FieldValue> value(const void* f) const override {
        return static_cast<double>(*static_cast<const float*>(f));
    }
};

struct BoolCodec final : FieldCodec {
    std::string typeName() const override { return "bool"; }
    void read(void* field, const nlohmann::json& value, ReadContext&) const override {
        // Strict on purpose of type: 0, 1 and "true" are refused rather than converted.
        if (!value.is_boolean()) throw std::invalid_argument("expected true or false, found " + describeJson(value));
        *static_cast<bool*>(field) = value.get<bool>();
    }
    void copy(void* d, const void* s) const override { *static_cast<bool*>(d) = *static_cast<const bool*>(s); }
    std::optional<FieldValue> value(const void* f) const override { return *static_cast<const bool*>(f); }
};

struct StringCodec final : FieldCodec {
    std::string typeName() const override { return "string"; }
    void read(void* field, const nlohmann::json& value, ReadContext&) const override {
        // Null is refused as well; an empty string must be written as one.
        if (!value.is_string()) throw std::invalid_argument("expected a string, found " + describeJson(value));
        *static_cast<std::string*>(field) = value.get<std::string>();
    }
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
        // The length must match exactly, so a vec3 written as [1, 2] is an error and no component
        // is filled in by default.
        if (!value.is_array() || value.size() != N)
            throw std::invalid_argument("expected an array of " + std::to_string(N) + " numbers, found " +
                                        describeJson(value));
        // Filled locally and stored at the end, so a bad element leaves the field as it was.
        Vec v;
        for (int i = 0; i < N; ++i) {
            const auto& element = value[static_cast<std::size_t>(i)];
            if (!element.is_number()) throw std::invalid_argument("expected numbers, found " + describeJson(element));
            v[i] = contentFloat(element);
        }
        *static_cast<Vec*>(field) = v;
    }
    // There is no value() here, so the base class answers with nothing and checkRange skips vector
    // fields.
    void copy(void* d, const void* s) const override { *static_cast<Vec*>(d) = *static_cast<const Vec*>(s); }
};

// A rotation from Euler angles in degrees, [x, y, z].
struct QuatCodec final : FieldCodec {
    std::string typeName() const override { return "rotation"; }
    void read(void* field, const nlohmann::json& value, ReadContext& context) const override {
        glm::vec3 degrees;
        // Borrows the vec3 reader, so the length and size checks are the same and an error speaks
        // of an array of 3 numbers. If it throws, the rotation is untouched. glm takes the angles
        // in radians: [0, 90, 0] gives w and y of about 0.707.
        vec3Codec().read(&degrees, value, context);
        *static_cast<glm::quat*>(field) = glm::quat(glm::radians(degrees));
    }
    void copy(void* d, const void* s) const override {
        *static_cast<glm::quat*>(d) = *static_cast<const glm::quat*>(s);
    }
};

// A layer mask, written as a list of the project's layer names: ["Enemy", "DestroyableObject"]. A name the
// project does not have is an error, so a misspelt layer is caught when the content loads.
struct LayerMaskCodec final : FieldCodec {
    std::string typeName() const override { return "layer mask"; }
    void read(void* field, const nlohmann::json& value, ReadContext& context) const override {
        if (!value.is_array())
            throw std::invalid_argument("expected a list of layer names, found " + describeJson(value));
        const Layers* layers = context.layers();
        // Comes before the loop, so even an empty list is refused when the context knows no
        // layers.
        if (!layers) throw std::invalid_argument("layer names cannot be read here: no project layers are known");
        // Built apart from the field, so an unknown name halfway through the list leaves the old
        // mask in place.
        LayerMask mask;
        for (const auto& name : value) {
            if (!name.is_string()) throw std::invalid_argument("expected a layer name, found " + describeJson(name));
            const int layer = layers->nameToLayer(name.get<std::string>());
            // A negative index is how a name the project lacks is recognised; it must not reach
            // LayerMask::of.
            if (layer < 0)
                throw std::invalid_argument("no layer is named " + describeJson(name) +
                                            " (layers are named in project.json)");
            mask = mask | LayerMask::of(layer);
        }
        *static_cast<LayerMask*>(field) = mask;
    }
    void copy(void* d, const void* s) const override {
        *static_cast<LayerMask*>(d) = *static_cast<const LayerMask*>(s);
    }
    // The mask's bits, layer 0 lowest.
    std::optional<FieldValue> value(const void* f) const override {
        return std::int64_t{static_cast<const LayerMask*>(f)->bits};
    }
};

}  // namespace

// Each codec is built on its first call and lives until the program ends, so callers may keep the
// reference. Being local to the function, it is also ready when another file's static initialiser
// asks for it.
const FieldCodec& intCodec() { static const IntCodec c; return c; }
const FieldCodec& floatCodec() { static const FloatCodec c; return c; }
const FieldCodec& boolCodec() { static const BoolCodec c; return c; }
const FieldCodec& stringCodec() { static const StringCodec c; return c; }
const FieldCodec& vec2Codec() { static const VecCodec<2> c; return c; }
const FieldCodec& vec3Codec() { static const VecCodec<3> c; return c; }
const FieldCodec& vec4Codec() { static const VecCodec<4> c; return c; }
const FieldCodec& quatCodec() { static const QuatCodec c; return c; }
const FieldCodec& layerMaskCodec() { static const LayerMaskCodec c; return c; }

std::string describeJson(const nlohmann::json& value) {
    std::string text = value.dump();
    // Text of 60 bytes is kept whole; from 61 on it becomes 57 bytes and three dots, 60 again.
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

// The match is exact, including case. EnumCodec uses the result to index its entries, which works
// because it builds `names` in the same order.
std::size_t readEnumName(const nlohmann::json& value, const std::string_view* names, std::size_t count) {
    if (value.is_string()) {
        const std::string& name = value.get_ref<const std::string&>();
        for (std::size_t i = 0; i < count; ++i)
            if (name == names[i]) return i;
    }
    // Reached both for an unknown name and for a value that is not a string, so either error lists
    // the choices.
    std::string list;
    for (std::size_t i = 0; i < count; ++i) list += (list.empty() ? "" : ", ") + std::string(names[i]);
    throw std::invalid_argument("expected one of " + list + ", found " + describeJson(value));
}

std::optional<std::string> readReferencePath(const nlohmann::json& value) {
    // Nothing means a deliberate null, on which HandleCodec resets the handle at once; a path is
    // instead resolved after the tree is built.
    if (value.is_null()) return std::nullopt;
    if (!value.is_string()) throw std::invalid_argument("expected an object path or null, found " + describeJson(value));
    return value.get<std::string>();
}

// Returns the text instead of throwing, because it is used inside the deferred `bind`, which
// reports failure by its return value.
std::string objectRefError(SceneObject& object, std::string_view componentName) {
    return "object " + object.path() + " has no " + std::string(componentName);
}

std::string objectNameOf(const SceneObject* object) { return object ? object->name() : std::string{}; }

// Null means that the object is not part of the copied tree. HandleCodec::remap then leaves the
// handle alone, so a reference to something outside the copy keeps its target.
SceneObject* remapObject(const SceneObject* object, const RemapTable& table) {
    auto it = table.objects.find(object);
    return it == table.objects.end() ? nullptr : it->second;
}

// The table knows components by their base type; HandleCodec casts the result back to its own
// type, so an entry must map a component to one of the same type.
Component* remapComponent(const Component* component, const RemapTable& table) {
    auto it = table.components.find(component);
    return it == table.components.end() ? nullptr : it->second;
}

void readList(void* list, const ListAccess& access, const nlohmann::json& value, ReadContext& context) {
    if (!value.is_array()) throw std::invalid_argument("expected an array, found " + describeJson(value));
    // Replaces whatever the list held instead of adding to it. An error further on leaves the new
    // list partly read.
    access.resize(list, value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        try {
            access.elementCodec.read(access.element(list, i), value[i], context);
        } catch (const std::invalid_argument& e) {
            // Each level puts its own step in front, so nested errors build a path: a bad volume
            // in the third record reads "[2]: .volume: expected a number, ...".
            throw std::invalid_argument("[" + std::to_string(i) + "]: " + e.what());
        }
    }
}

std::size_t parseIndex(std::string_view step, std::size_t size) {
    // Without this an empty step would run no loop, leave index at 0 and name the first element.
    if (step.empty()) return size;
    std::size_t index = 0;
    for (char c : step) {
        // Testing index before it grows keeps it from overflowing on long digit strings. With size
        // 3, "1234" goes 1, 12 and then stops, returning 3; "12" ends at 12 and the last line
        // turns it into 3.
        if (c < '0' || c > '9' || index > size) return size;  // past the end already: no need to read on
        index = index * 10 + static_cast<std::size_t>(c - '0');
    }
    return index < size ? index : size;
}

// Touches just the fields that the JSON object mentions; the others keep the values they had.
// Fields are written in place one by one, so an error leaves the earlier ones changed.
void readRecord(const TypeInfo& type, void* record, const nlohmann::json& value, ReadContext& context) {
    if (!value.is_object())
        throw std::invalid_argument("expected an object of " + type.name() + " fields, found " + describeJson(value));
    for (auto it = value.begin(); it != value.end(); ++it) {
        const FieldInfo* field = type.field(it.key());
        // An unknown key is an error, so a misspelt field name does not pass unnoticed. This throw
        // and the next stand outside the try block and add the field name themselves; inside it
        // they would get it twice.
        if (!field) throw std::invalid_argument("." + it.key() + ": " + type.name() + " has no field of that name");
        if (field->readOnly()) throw std::invalid_argument("." + it.key() + ": " + std::string(ReadOnlyMessage));
        try {
            field->codec->read(field->address(record), it.value(), context);
            // Has to follow the read, since it looks at the stored field; a value out of range is
            // therefore already in the record when this throws. Inside the try block, its error
            // gets the field name too.
            checkRange(*field, field->address(record));
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument("." + it.key() + ": " + e.what());
        }
    }
}

// Works through the codec's value(), so it needs no knowledge of the field's type. For a list that
// value is its length, so a range on a list limits the number of elements.
void checkRange(const FieldInfo& field, const void* address) {
    if (!field.range) return;
    const auto value = field.codec->value(address);
    // Codecs without a plain value, such as vectors, rotations and records, are not checked.
    if (!value) return;
    double number = 0.0;
    if (const auto* whole = std::get_if<std::int64_t>(&*value)) number = static_cast<double>(*whole);
    else if (const auto* real = std::get_if<double>(&*value)) number = *real;
    else return;
    const auto [lowest, highest] = *field.range;
    // Both ends are allowed: with a range of 0 to 1, 1 passes and 1.5 is refused.
    if (number < lowest || number > highest) {
        // A stream writes the bounds briefly, as 1 where std::to_string would give 1.000000.
        std::ostringstream text;
        text << "expected a value from " << lowest << " to " << highest << ", found " << number;
        throw std::invalid_argument(text.str());
    }
}

// Returns the field's address inside the record along with its codec, so the caller can take the
// next step of a path from there. The address is good only while the record stays where it is. An
// unknown name gives two null pointers, as the base class does for values without children.
std::pair<void*, const FieldCodec*> recordChild(const TypeInfo& type, void* record, std::string_view step) {
    const FieldInfo* field = type.field(step);
    if (!field) return {nullptr, nullptr};
    return {field->address(record), field->codec};
}

// Keeps the call into TypeInfo here, so the header's RecordCodec needs just its forward
// declaration.
void remapRecord(const TypeInfo& type, void* record, const RemapTable& table) { type.remapFields(record, table); }

}  // namespace engine::codecs

#include "engine/core/FieldCodecs.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"

#include <cmath>
#include <limits>

namespace engine::codecs {

std::string describeJson(const nlohmann::json& value) {
    std::string text = value.dump();
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

void IntCodec::read(void* field, const nlohmann::json& value, ReadContext&) const {
    if (value.is_number_integer()) {
        const auto wide = value.get<std::int64_t>();
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(INT32_MAX))
            throw std::invalid_argument("whole number " + describeJson(value) + " is too large");
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
            throw std::invalid_argument("whole number " + describeJson(value) + " is out of range");
        *static_cast<int*>(field) = static_cast<int>(wide);
        return;
    }
    throw std::invalid_argument("expected a whole number, found " + describeJson(value));
}

void FloatCodec::read(void* field, const nlohmann::json& value, ReadContext&) const {
    if (!value.is_number()) throw std::invalid_argument("expected a number, found " + describeJson(value));
    const double number = value.get<double>();
    if (!std::isfinite(static_cast<float>(number)))
        throw std::invalid_argument("number " + describeJson(value) + " is out of range");
    *static_cast<float*>(field) = static_cast<float>(number);
}

void BoolCodec::read(void* field, const nlohmann::json& value, ReadContext&) const {
    if (!value.is_boolean()) throw std::invalid_argument("expected true or false, found " + describeJson(value));
    *static_cast<bool*>(field) = value.get<bool>();
}

void StringCodec::read(void* field, const nlohmann::json& value, ReadContext&) const {
    if (!value.is_string()) throw std::invalid_argument("expected a string, found " + describeJson(value));
    *static_cast<std::string*>(field) = value.get<std::string>();
}

void LayerMaskCodec::read(void* field, const nlohmann::json& value, ReadContext& context) const {
    if (!value.is_array()) throw std::invalid_argument("expected a list of layer names, found " + describeJson(value));
    const Layers* layers = context.layers();
    if (!layers) throw std::invalid_argument("layer names cannot be read here: no project layers are known");
    LayerMask mask;
    for (const auto& name : value) {
        if (!name.is_string()) throw std::invalid_argument("expected a layer name, found " + describeJson(name));
        const int layer = layers->nameToLayer(name.get<std::string>());
        if (layer < 0)
            throw std::invalid_argument("no layer is named " + describeJson(name) + " (layers are named in project.json)");
        mask = mask | LayerMask::of(layer);
    }
    *static_cast<LayerMask*>(field) = mask;
}

void QuatCodec::read(void* field, const nlohmann::json& value, ReadContext& context) const {
    glm::vec3 degrees;
    codecFor<glm::vec3>().read(&degrees, value, context);
    *static_cast<glm::quat*>(field) = glm::quat(glm::radians(degrees));
}

std::string objectRefError(SceneObject& object, std::string_view componentName) {
    return "object " + object.path() + " has no " + std::string(componentName);
}

std::string objectNameOf(const SceneObject* object) { return object ? object->name() : std::string{}; }

SceneObject* remapObject(const SceneObject* object, const RemapTable& table) {
    auto it = table.objects.find(object);
    return it == table.objects.end() ? nullptr : it->second;
}

Component* remapComponent(const Component* component, const RemapTable& table) {
    auto it = table.components.find(component);
    return it == table.components.end() ? nullptr : it->second;
}

void readRecord(const TypeInfo& type, void* record, const nlohmann::json& value, ReadContext& context) {
    if (!value.is_object())
        throw std::invalid_argument("expected an object of " + type.name() + " fields, found " + describeJson(value));
    for (auto it = value.begin(); it != value.end(); ++it) {
        const FieldInfo* field = type.field(it.key());
        if (!field) throw std::invalid_argument("." + it.key() + ": " + type.name() + " has no field of that name");
        try {
            field->codec->read(field->address(record), it.value(), context);
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument("." + it.key() + ": " + e.what());
        }
    }
}

std::pair<void*, const FieldCodec*> recordChild(const TypeInfo& type, void* record, std::string_view step) {
    const FieldInfo* field = type.field(step);
    if (!field) return {nullptr, nullptr};
    return {field->address(record), field->codec};
}

}  // namespace engine::codecs

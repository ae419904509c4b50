/*
 * Lets the field system read, copy and inspect a TriggerFlag as a plain bool, going through the
 * flag's own assignment so that its change count stays right.
 */
#include "engine/physics/TriggerFlag.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/FieldCodecs.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace engine {
namespace {

// Written in content as the bool it is.
struct TriggerFlagCodec final : FieldCodec {
    std::string typeName() const override { return "bool"; }
    void read(void* field, const nlohmann::json& value, ReadContext&) const override {
        // Numbers such as 0 or 1 are refused, not converted, and the field keeps its value.
        if (!value.is_boolean()) throw std::invalid_argument("expected true or false, found " + codecs::describeJson(value));
        *static_cast<TriggerFlag*>(field) = value.get<bool>();
    }
    void copy(void* destination, const void* source) const override {
        *static_cast<TriggerFlag*>(destination) = *static_cast<const TriggerFlag*>(source);
    }
    std::optional<FieldValue> value(const void* field) const override {
        return static_cast<bool>(*static_cast<const TriggerFlag*>(field));
    }
};

}  // namespace

// One stateless codec, built on the first call, serves all flags.
const FieldCodec& TriggerFlag::fieldCodec() {
    static const TriggerFlagCodec codec;
    return codec;
}

}  // namespace engine

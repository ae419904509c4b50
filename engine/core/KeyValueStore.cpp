/*
 * Builds the typed reads on the virtual stored(), so a concrete store supplies only the lookup
 * while the type check and the fallback stay here.
 */
#include "engine/core/KeyValueStore.h"

namespace engine {
namespace {

template <typename T>
const T* storedAs(const StoreValue* value) {
    // No conversion takes place: getFloat on a key stored as the int 3 gets nullptr here and
    // returns its default, not 3.0.
    return value != nullptr ? std::get_if<T>(value) : nullptr;
}

}  // namespace

std::int32_t KeyValueStore::getInt(std::string_view key, std::int32_t defaultValue) const {
    const auto* value = storedAs<std::int32_t>(stored(key));
    return value != nullptr ? *value : defaultValue;
}

float KeyValueStore::getFloat(std::string_view key, float defaultValue) const {
    const auto* value = storedAs<float>(stored(key));
    return value != nullptr ? *value : defaultValue;
}

std::string KeyValueStore::getString(std::string_view key, const std::string& defaultValue) const {
    const auto* value = storedAs<std::string>(stored(key));
    return value != nullptr ? *value : defaultValue;
}

std::optional<StoreValue> KeyValueStore::find(std::string_view key) const {
    const StoreValue* value = stored(key);
    if (value == nullptr) return std::nullopt;
    // Copies the value, so the result outlives the next write, unlike the pointer from stored().
    return *value;
}

}  // namespace engine

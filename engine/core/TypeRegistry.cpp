/*
 * Looks up registered types by exact name and makes new assets through their stored factories.
 */
#include "engine/core/TypeRegistry.h"

namespace engine {

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second.info;
}

std::unique_ptr<Asset> TypeRegistry::createAsset(std::string_view name) const {
    auto it = entries_.find(name);
    // Types not derived from Asset have an empty factory and give nullptr, just like unknown
    // names.
    if (it == entries_.end() || !it->second.createAsset) return nullptr;
    return it->second.createAsset();
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> result;
    for (const auto& [name, entry] : entries_) result.push_back(name);
    return result;
}

}  // namespace engine

#pragma once
// The described types that content files may name: components by their type name, and data assets.

#include "engine/core/Asset.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeInfo.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TypeRegistry {
public:
    template <class T>
    void add() {
        const TypeInfo& info = typeInfoOf<T>();
        entries_[info.name()] = Entry{&info, nullptr};
        if constexpr (std::is_base_of_v<Asset, T>)
            entries_[info.name()].createAsset = [] { return std::unique_ptr<Asset>(new T()); };
    }

    // nullptr for a name no registered type has.
    const TypeInfo* find(std::string_view name) const;
    // A new data asset of a registered asset type; nullptr otherwise.
    std::unique_ptr<Asset> createAsset(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    struct Entry {
        const TypeInfo* info;
        std::function<std::unique_ptr<Asset>()> createAsset;
    };
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine

#pragma once
// The base of data assets: described records loaded by name from content/assets (game settings, upgrade
// ladders, prizes, links). An asset type declares typeName and describe like a component.

namespace engine {

class TypeInfo;

class Asset {
public:
    virtual ~Asset() = default;
    const TypeInfo& type() const { return *type_; }

private:
    friend class Resources;
    const TypeInfo* type_ = nullptr;
};

}  // namespace engine

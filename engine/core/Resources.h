#pragma once
// Prototypes and data assets loaded by name from the content folder, each read once and kept:
//   prototypes/NAME.json   an object tree (see TreeReader), the template that copies are made from
//   assets/NAME.json       a data asset: {"type": "GameSettings", "MusicVolume": 0.7, ...}

#include "engine/core/TypeRegistry.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
class World;

class Resources {
public:
    Resources(World& world, std::filesystem::path contentDir);
    ~Resources();

    const std::filesystem::path& contentDir() const { return contentDir_; }
    std::filesystem::path scenePath(std::string_view scene) const;

    // The template of a prototype; throws ContentError when it is missing or broken. Templates are never live.
    const SceneObject& prototype(std::string_view name);
    // The same, but nullptr when there is no such file (a broken file is still logged as an error).
    const SceneObject* findPrototype(std::string_view name);

    // A data asset of type T; nullptr when there is none by that name or it is of another type. A broken
    // file is logged as an error naming the file and the field.
    template <class T>
    const T* load(std::string_view name) {
        return dynamic_cast<const T*>(loadAsset(name));
    }
    const Asset* loadAsset(std::string_view name);
    // Reads an asset and throws ContentError instead of logging; for the content check.
    const Asset& requireAsset(std::string_view name);
    // Reads an asset from a parsed document without keeping it; `file` names it in messages. Throws ContentError.
    std::unique_ptr<Asset> readAsset(const nlohmann::json& json, const std::string& file);

private:
    World& world_;
    std::filesystem::path contentDir_;
    std::map<std::string, std::vector<std::unique_ptr<SceneObject>>, std::less<>> prototypes_;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets_;
    std::set<std::string, std::less<>> loading_;  // prototypes being read, to catch one that contains itself
};

}  // namespace engine

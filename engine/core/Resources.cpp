/*
 * Loads prototypes and data assets by name and caches each one once its read has succeeded.
 * prototype and requireAsset do the work and throw ContentError; findPrototype and loadAsset wrap
 * them, return nullptr for an absent file and log a ContentError. Reading an asset can load
 * prototypes in turn, through AssetReadContext. The returned references point to objects owned by
 * the caches and last as long as this Resources, since nothing here removes an entry.
 */
#include "engine/core/Resources.h"

#include "engine/core/ContentError.h"
#include "engine/core/ContentJson.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TreeReader.h"
#include "engine/core/World.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Assets hold plain values and prototypes, never references into a scene.
class AssetReadContext final : public ReadContext {
public:
    AssetReadContext(Resources& resources, const Layers& layers) : resources_(resources), layers_(layers) {}
    // Binds at once despite the name: "prototype:Spark" finds or loads the template Spark, and
    // bind returns an error text, empty on success. readAsset turns the invalid_argument thrown
    // here into a ContentError with the file and type.
    void deferReference(std::string path, std::function<std::string(SceneObject&)> bind) override {
        constexpr std::string_view prefix = "prototype:";
        if (!path.starts_with(prefix))
            throw std::invalid_argument("a data asset can only refer to prototypes (\"prototype:Name\"), not " + path);
        const std::string error = bind(const_cast<SceneObject&>(resources_.prototype(path.substr(prefix.size()))));
        if (!error.empty()) throw std::invalid_argument(error);
    }
    const Layers* layers() const override { return &layers_; }

private:
    Resources& resources_;
    const Layers& layers_;
};

bool isPlainName(std::string_view name) {
    // Names come from content and code, but never let one climb out of the content folder.
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name != "." && name != "..";
}

}  // namespace

Resources::Resources(World& world, std::filesystem::path contentDir)
    : world_(world), contentDir_(std::move(contentDir)) {}

// Defined here because destroying the prototypes needs the full SceneObject type, which the header
// only declares.
Resources::~Resources() = default;

std::filesystem::path Resources::scenePath(std::string_view scene) const {
    return contentDir_ / "scenes" / (std::string(scene) + ".json");
}

const SceneObject& Resources::prototype(std::string_view name) {
    if (auto it = prototypes_.find(name); it != prototypes_.end()) return *it->second.front();
    const std::string file = (contentDir_ / "prototypes" / (std::string(name) + ".json")).string();
    if (!isPlainName(name)) throw ContentError(file, "", "", "not a valid prototype name");
    // When reading A leads to B and B leads back to A, A is not cached yet but is still in
    // loading_; without this check the recursion would not end.
    if (loading_.contains(name)) throw ContentError(file, "", "", "the prototype contains itself");
    loading_.insert(std::string(name));
    // Removes the mark on return and on throw alike, so a prototype that failed can be asked for
    // again.
    struct Unmark {
        std::set<std::string, std::less<>>& set;
        std::string key;
        ~Unmark() { set.erase(key); }
    } unmark{loading_, std::string(name)};

    auto json = TreeReader::parseFile(file);
    dropGeneratorNote(json, file);
    TreeReader reader(world_, file);
    reader.readRoot(json);
    reader.resolveReferences();
    auto tree = reader.take();
    // Moving the vector below moves the pointers, not the objects, so root stays valid.
    const SceneObject& root = *tree.front();
    prototypes_.emplace(std::string(name), std::move(tree));
    return root;
}

const SceneObject* Resources::findPrototype(std::string_view name) {
    // Looks for the file first, even for a cached prototype, so a name without a file gives
    // nullptr and no log entry.
    if (!isPlainName(name) || !std::filesystem::exists(contentDir_ / "prototypes" / (std::string(name) + ".json")))
        return nullptr;
    try {
        return &prototype(name);
    } catch (const ContentError& e) {
        log::error(e.what());
        return nullptr;
    }
}

const Asset& Resources::requireAsset(std::string_view name) {
    if (auto it = assets_.find(name); it != assets_.end()) return *it->second;
    const std::string file = (contentDir_ / "assets" / (std::string(name) + ".json")).string();
    if (!isPlainName(name)) throw ContentError(file, "", "", "not a valid asset name");
    auto asset = readAsset(TreeReader::parseFile(file), file);
    const Asset& loaded = *asset;
    assets_.emplace(std::string(name), std::move(asset));
    return loaded;
}

std::unique_ptr<Asset> Resources::readAsset(const nlohmann::json& json, const std::string& file) {
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string())
        throw ContentError(file, "", "type", "a data asset is an object with a \"type\"");
    const std::string typeName = json["type"].get<std::string>();
    auto asset = world_.types().createAsset(typeName);
    if (!asset) throw ContentError(file, "", "type", "unknown data asset type \"" + typeName + "\"");
    // Set before the fields are read, since readRecord is given the type's description from it.
    asset->type_ = world_.types().find(typeName);
    // Works on a copy, as the document is const; "type" has already chosen the class and would
    // otherwise reach readRecord as a field.
    auto fields = json;
    fields.erase("type");
    dropGeneratorNote(fields, file);
    AssetReadContext context(*this, world_.layers());
    try {
        codecs::readRecord(*asset->type_, asset->type_->self(*asset), fields, context);
    } catch (const std::invalid_argument& e) {
        throw ContentError(file, "", typeName, e.what());
    }
    return asset;
}

const Asset* Resources::loadAsset(std::string_view name) {
    if (!isPlainName(name) || !std::filesystem::exists(contentDir_ / "assets" / (std::string(name) + ".json")))
        return nullptr;
    try {
        // Only ContentError is handled below; any other exception passes on to the caller.
        return &requireAsset(name);
    } catch (const ContentError& e) {
        log::error(e.what());
        return nullptr;
    }
}

}  // namespace engine

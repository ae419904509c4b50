#pragma once
// Reads object trees from content JSON (scenes and prototypes) into objects that are not live yet, checking
// everything on the way: an unknown key, component or field, a wrong value, an unknown tag or layer, or a
// reference that does not resolve is a ContentError naming the file, the object path and the field, and so is a
// value for a field described as run-time state ("is read-only"). Nothing half-built ever reaches the world: the
// caller adopts the tree only when reading succeeded.
//
// An object:    {"name": "Coins", "tag": "Untagged", "layer": "UI", "active": true,
//                "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//                "components": [{"type": "CurrencyUi", "enabled": true, "_currencyText": "/Canvas/Coins"}],
//                "children": [...]}
// An instance:  {"prototype": "Fighter0", "name": "Player", "position": [...],
//                "components": [{"type": "HealthSystem", "MaxHp": 30}],      merged into the root's component
//                "overrides": {"Model/Hand": {"active": false, "components": [...]}},
//                "children": [...]}                                          added under the root
// References:   "/Root/Child" (from the file's roots), "prototype:Name", or null.
// The file's own note "generatedBy" is dropped by whoever reads the file (dropGeneratorNote), before its roots.

#include "engine/core/FieldCodec.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class SceneObject;
class World;

class TreeReader final : public ReadContext {
public:
    // `file` names the source in messages.
    TreeReader(World& world, std::string file);

    // Reads one root object and its subtree; returns how many objects it made.
    std::size_t readRoot(const nlohmann::json& object);
    // Resolves every reference once all roots are read.
    void resolveReferences();
    // The objects read, roots and their trees, in file order; the reader is empty afterwards.
    std::vector<std::unique_ptr<SceneObject>> take();
    const std::string& file() const { return file_; }
    // The root objects read so far, in file order (until take()).
    const std::vector<SceneObject*>& roots() const { return roots_; }

    void deferReference(std::string path, std::function<std::string(SceneObject&)> bind) override;
    const Layers* layers() const override;

    // Parses a whole file, with the line and column of a syntax error in the message.
    static nlohmann::json parseFile(const std::string& path);

private:
    SceneObject& readObject(const nlohmann::json& object, SceneObject* parent);
    SceneObject& readInstance(const nlohmann::json& object, SceneObject* parent);
    void applyCommon(SceneObject& target, const nlohmann::json& object, bool isInstance);
    void readComponents(SceneObject& target, const nlohmann::json& list, bool merge);
    void readFields(Component& component, const nlohmann::json& fields);
    SceneObject* resolve(const std::string& path);
    [[noreturn]] void fail(const std::string& field, const std::string& message) const;

    struct Pending {
        std::string path;
        std::function<std::string(SceneObject&)> bind;
        std::string objectPath;
        std::string field;
    };

    World& world_;
    std::string file_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::vector<Pending> pending_;
    std::string currentObject_;  // for messages
    std::string currentField_;
};

}  // namespace engine

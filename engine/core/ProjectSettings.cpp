/*
 * Reads project.json from the content folder, checks it and hands its entries to the world's scene
 * manager, layers and tags. Scenes are required; layers and tags may be absent. Entries are
 * applied section by section, so when a later one throws, what came before it stays set on the
 * world.
 */
#include "engine/core/ProjectSettings.h"

#include "engine/core/ContentError.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TreeReader.h"
#include "engine/core/World.h"

#include <charconv>

namespace engine {

void loadProjectSettings(World& world) {
    const std::string file = (world.resources().contentDir() / "project.json").string();
    const auto json = TreeReader::parseFile(file);
    // Always throws, so the code after a check can rely on the checked condition.
    auto fail = [&](const std::string& field, const std::string& message) {
        throw ContentError(file, "", field, message);
    };
    if (!json.is_object()) fail("", "expected an object");
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "scenes" && it.key() != "layers" && it.key() != "tags") fail(it.key(), "unknown key");

    // The document is const, and operator[] on a const object must not be asked for a missing key,
    // hence contains first.
    if (!json.contains("scenes") || !json["scenes"].is_array() || json["scenes"].empty())
        fail("scenes", "expected a non-empty array of scene names");
    std::vector<std::string> scenes;
    for (const auto& scene : json["scenes"]) {
        if (!scene.is_string()) fail("scenes", "expected scene names");
        scenes.push_back(scene.get<std::string>());
    }
    world.scenes().setBuildList(std::move(scenes));

    if (json.contains("layers")) {
        if (!json["layers"].is_object()) fail("layers", "expected an object of index to name");
        for (auto it = json["layers"].begin(); it != json["layers"].end(); ++it) {
            int index = -1;
            const std::string& key = it.key();
            // "8" is read whole and gives 8; "8x" stops at the x, so end falls short of the key's
            // end; an empty key sets ec.
            auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
            if (ec != std::errc{} || end != key.data() + key.size() || index < 0 || index >= Layers::Count)
                fail("layers." + key, "a layer index is a whole number from 0 to 31");
            if (!it.value().is_string() || it.value().get<std::string>().empty())
                fail("layers." + key, "expected a layer name");
            if (!world.layers().setName(index, it.value().get<std::string>()))
                fail("layers." + key, "the name is already used by another layer");
        }
    }
    if (json.contains("tags")) {
        if (!json["tags"].is_array()) fail("tags", "expected an array of tag names");
        for (const auto& tag : json["tags"]) {
            if (!tag.is_string() || tag.get<std::string>().empty()) fail("tags", "expected tag names");
            world.tags().add(tag.get<std::string>());
        }
    }
}

}  // namespace engine

// The content reader on any text: as a scene (an "objects" array), as a prototype (one object tree) and as a
// data asset of any registered type, against the shipped content and every game type.

#include "FuzzInput.h"

#include "engine/core/ContentJson.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TreeReader.h"
#include "engine/core/World.h"
#include "game/GameTypes.h"

namespace {

engine::World& contentWorld() {
    static engine::World* world = [] {
        auto* made = new engine::World(BRAWLER_CONTENT_DIR);
        game::registerAllTypes(made->types());
        engine::loadProjectSettings(*made);
        return made;
    }();
    return *world;
}

void readTree(engine::World& world, const nlohmann::json& document) {
    engine::TreeReader reader(world, "fuzz.json");
    if (document.is_object() && document.contains("objects") && document["objects"].is_array()) {
        for (const auto& root : document["objects"]) reader.readRoot(root);
    } else {
        reader.readRoot(document);
    }
    reader.resolveReferences();
    reader.take();  // built outside the world, and dropped without ever going live
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::World& world = contentWorld();
    fuzz::expectContentErrorAtMost([&] {
        const nlohmann::json document = engine::parseContentJson(fuzz::asText(data, size), "fuzz.json");
        fuzz::expectContentErrorAtMost([&] { readTree(world, document); });
        fuzz::expectContentErrorAtMost([&] { world.resources().readAsset(document, "fuzz.json"); });
    });
    return 0;
}

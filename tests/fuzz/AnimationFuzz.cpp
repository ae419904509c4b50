// The animation clip and controller readers on any text; a controller's clips are read from the same text.

#include "FuzzInput.h"

#include "engine/anim/ClipReader.h"
#include "engine/anim/ControllerReader.h"
#include "engine/core/ContentJson.h"

#include <map>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::expectContentErrorAtMost([&] {
        const nlohmann::json document = engine::parseContentJson(fuzz::asText(data, size), "fuzz.json");
        std::optional<engine::AnimationClip> clip;
        fuzz::expectContentErrorAtMost([&] { clip.emplace(engine::readClip(document, "Fuzz", "fuzz.json")); });
        // Every name a controller asks for is the clip above when it read, and no clip otherwise.
        const engine::ClipLookup lookup = [&](const std::string&) { return clip ? &*clip : nullptr; };
        fuzz::expectContentErrorAtMost([&] { engine::readController(document, "Fuzz", "fuzz.json", lookup); });
    });
    return 0;
}

/*
 * Reads the content folder's prototypes, data assets, animations and sounds, in that order, and
 * lets the first exception end the check. Bindings are followed recursively from a prototype's
 * root through its children, and each call is asked for its own problem text.
 */
#include "app/ContentCheck.h"

#include "engine/anim/AnimationLibrary.h"
#include "engine/audio/AudioClipCache.h"
#include "engine/core/ContentError.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace app {
namespace {

// The file names in `folder` ending in `extension`, without it, in a fixed order.
std::vector<std::string> namesIn(const std::filesystem::path& folder, std::string_view extension) {
    std::vector<std::string> names;
    // With this error code a folder that cannot be opened gives an empty list instead of an
    // exception. It covers only the opening, not the steps from entry to entry.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        if (entry.path().extension() == extension) names.push_back(entry.path().stem().string());
    // Directory iteration has no specified order, so the sort keeps the first reported failure the
    // same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// The index goes into the reported field, so a broken second entry of a button is named
// Button.onClick[1].
void checkCalls(const std::vector<engine::UiCall>& calls, const std::string& file, const engine::SceneObject& object,
                const std::string& field) {
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (const std::string why = calls[i].problem(); !why.empty())
            throw engine::ContentError(file, object.path(), field + "[" + std::to_string(i) + "]",
                                       "the call of \"" + calls[i].operation + "\" reaches nothing: " + why);
}

}  // namespace

void checkBindings(const engine::SceneObject& object, const std::string& file) {
    if (const auto* button = object.getComponent<engine::Button>())
        checkCalls(button->onClick, file, object, "Button.onClick");
    if (const auto* slider = object.getComponent<engine::Slider>())
        checkCalls(slider->onValueChanged, file, object, "Slider.onValueChanged");
    // Children are checked after their parent, depth first, and all report the same file name.
    for (const engine::SceneObject* child : object.children()) checkBindings(*child, file);
}

void checkShippedContent(engine::World& world) {
    engine::Resources& resources = world.resources();
    const std::filesystem::path& content = resources.contentDir();
    // Bindings inside a prototype can only name objects of the prototype, so they are checked on the template.
    for (const std::string& name : namesIn(content / "prototypes", ".json"))
        checkBindings(resources.prototype(name), (content / "prototypes" / (name + ".json")).string());
    for (const std::string& name : namesIn(content / "assets", ".json")) resources.requireAsset(name);
    engine::AnimationLibrary::forContentDir(content).loadAll();
    for (const std::string& name : namesIn(content / "sounds", ".wav")) engine::AudioClipCache::require(content, name);
}

}  // namespace app

/*
 * Finds animation files by name under a content folder, reads each on first request and keeps
 * either the asset or its error. Controllers and clips share one loading routine, and reading a
 * controller calls back into the library for the clips it names, so those land in the same store.
 * Later requests are answered from the maps without touching the disk.
 */
#include "engine/anim/AnimationLibrary.h"

#include "engine/anim/ClipReader.h"
#include "engine/anim/ControllerReader.h"
#include "engine/core/SceneObject.h"  // TreeReader keeps the objects it reads
#include "engine/core/TreeReader.h"

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Names come from content and code, but never let one climb out of the animations folder.
bool isPlainName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name != "." && name != "..";
}

// The entry of `name` in `entries`, read from `file` by `read` the first time; its error when reading failed.
template <class Map, class Read>
auto& loadOnce(Map& entries, std::string_view name, const std::filesystem::path& file, Read read) {
    using Loaded = typename decltype(std::declval<typename Map::mapped_type>().asset)::element_type;
    auto it = entries.find(name);
    if (it == entries.end()) {
        // The entry goes in before the read so that a failure has a place to be kept. Reading a
        // controller adds clips meanwhile, but to the other map, and inserting into a std::map
        // leaves iterators valid anyway.
        it = entries.emplace(std::string(name), typename Map::mapped_type{}).first;
        try {
            // Thrown inside the try, so a refused name is remembered like a broken file.
            if (!isPlainName(name)) throw ContentError(file.string(), "", "", "not a valid name");
            it->second.asset = std::make_unique<Loaded>(read(TreeReader::parseFile(file.string())));
        } catch (const ContentError& e) {
            it->second.error = e;
        } catch (...) {
            entries.erase(it);  // never leave an entry with neither an asset nor an error
            throw;
        }
    }
    // Throws a copy, so the stored error is there for the next request.
    if (it->second.error) throw *it->second.error;
    return *it->second.asset;
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ignored;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());  // the same first error on every machine
    return names;
}

}  // namespace

AnimationLibrary& AnimationLibrary::forContentDir(const std::filesystem::path& contentDir) {
    static std::map<std::filesystem::path, std::unique_ptr<AnimationLibrary>> libraries;
    std::error_code error;
    // Different spellings of one folder, such as through "..", resolve to one key and so share a
    // library. If resolving fails, the path is only tidied as text, without following links.
    std::filesystem::path key = std::filesystem::weakly_canonical(contentDir, error);
    if (error) key = contentDir.lexically_normal();
    auto& library = libraries[key];
    if (!library) library = std::make_unique<AnimationLibrary>(contentDir);
    return *library;
}

AnimationLibrary::AnimationLibrary(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

std::filesystem::path AnimationLibrary::controllerFile(std::string_view name) const {
    return contentDir_ / "animations" / "controllers" / (std::string(name) + ".json");
}

std::filesystem::path AnimationLibrary::clipFile(std::string_view name) const {
    return contentDir_ / "animations" / "clips" / (std::string(name) + ".json");
}

const AnimationClip& AnimationLibrary::clip(std::string_view name) {
    const std::filesystem::path file = clipFile(name);
    // Capturing by reference is fine because loadOnce runs the reader before it returns.
    return loadOnce(clips_, name, file, [&](const nlohmann::json& json) {
        return readClip(json, std::string(name), file.string());
    });
}

const AnimatorController& AnimationLibrary::controller(std::string_view name) {
    const std::filesystem::path file = controllerFile(name);
    return loadOnce(controllers_, name, file, [&](const nlohmann::json& json) {
        return readController(json, std::string(name), file.string(), [this](const std::string& clipName) {
            std::error_code ignored;
            // A bad name or an absent file gives the reader a null clip; a file that exists but is
            // broken throws from clip() instead. The cast gives both returns the same type, which
            // the lambda needs.
            if (!isPlainName(clipName) || !std::filesystem::exists(clipFile(clipName), ignored))
                return static_cast<const AnimationClip*>(nullptr);
            return &clip(clipName);
        });
    });
}

void AnimationLibrary::loadAll() {
    // Clips go first, so a broken one is reported directly rather than while reading a controller
    // that names it, and the controllers then find their clips already loaded.
    for (const std::string& name : namesIn(contentDir_ / "animations" / "clips")) clip(name);
    for (const std::string& name : namesIn(contentDir_ / "animations" / "controllers")) controller(name);
}

}  // namespace engine

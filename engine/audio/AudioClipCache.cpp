#include "engine/audio/AudioClipCache.h"

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {
namespace {

struct Entry {
    std::unique_ptr<const AudioClip> clip;  // null: the file failed, and that was logged
    std::optional<ContentError> error;
};

// By content folder, then by name: a lookup of a clip already read builds no strings.
using Folder = std::map<std::string, Entry, std::less<>>;
std::map<std::filesystem::path, Folder>& folders() {
    static std::map<std::filesystem::path, Folder> cache;
    return cache;
}

// The folder's clips. A run plays clip after clip from one content folder: that folder is remembered by its
// name, since looking a path up in the map compares paths, which can allocate.
Folder& folderOf(const std::filesystem::path& contentDir) {
    static std::filesystem::path::string_type lastName;
    static Folder* last = nullptr;
    if (last && contentDir.native() == lastName) return *last;
    last = &folders()[contentDir];
    lastName = contentDir.native();
    return *last;
}

bool isPlainName(std::string_view name) {
    // Names come from content; never let one climb out of the sounds folder.
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name != "." && name != "..";
}

const Entry& load(const std::filesystem::path& contentDir, std::string_view name) {
    Folder& folder = folderOf(contentDir);
    if (auto it = folder.find(name); it != folder.end()) return it->second;
    const std::string file = AudioClipCache::fileOf(contentDir, name).string();
    Entry entry;
    try {
        if (!isPlainName(name)) throw ContentError(file, "", "", "not a valid sound name");
        entry.clip = std::make_unique<const AudioClip>(std::string(name), readWaveFile(file));
    } catch (const ContentError& e) {
        entry.error = e;
        log::error(e.what());
    }
    return folder.emplace(std::string(name), std::move(entry)).first->second;
}

}  // namespace

std::filesystem::path AudioClipCache::fileOf(const std::filesystem::path& contentDir, std::string_view name) {
    return contentDir / "sounds" / (std::string(name) + ".wav");
}

const AudioClip* AudioClipCache::find(const std::filesystem::path& contentDir, std::string_view name) {
    return load(contentDir, name).clip.get();
}

const AudioClip& AudioClipCache::require(const std::filesystem::path& contentDir, std::string_view name) {
    const Entry& entry = load(contentDir, name);
    if (!entry.clip) throw *entry.error;
    return *entry.clip;
}

}  // namespace engine

#pragma once
// The animation assets of one content folder, each file read once and kept for the run:
//   animations/controllers/NAME.json   an animator controller (format in ControllerReader.h)
//   animations/clips/NAME.json         an animation clip (format in ClipReader.h)
// A controller reads the clips its states name. A file that failed to read keeps its error: asking for it again
// throws the same error without reading the file again.

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/ContentError.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AnimationLibrary {
public:
    // The library of `contentDir` (world.resources().contentDir()), made on first use and kept for the run, so
    // every world over the same folder shares the loaded assets.
    static AnimationLibrary& forContentDir(const std::filesystem::path& contentDir);

    explicit AnimationLibrary(std::filesystem::path contentDir);

    // The controller or clip of that name; throws ContentError naming the file, the entry and the key when the
    // file is missing or broken. What is returned stays valid as long as the library.
    const AnimatorController& controller(std::string_view name);
    const AnimationClip& clip(std::string_view name);

    // Reads every controller and clip file of the folder; throws the first ContentError. For the content check.
    void loadAll();

    std::filesystem::path controllerFile(std::string_view name) const;
    std::filesystem::path clipFile(std::string_view name) const;

private:
    template <class T>
    struct Entry {
        std::unique_ptr<T> asset;
        std::optional<ContentError> error;
    };

    std::filesystem::path contentDir_;
    std::map<std::string, Entry<AnimatorController>, std::less<>> controllers_;
    std::map<std::string, Entry<AnimationClip>, std::less<>> clips_;
};

}  // namespace engine

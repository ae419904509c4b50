#pragma once
// The clips of a content folder, read from sounds/NAME.wav on first use and kept for the rest of the process.
// A clip that cannot be read is logged once, naming the file and the fault, and then reads as missing.

#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <string_view>

namespace engine {

class AudioClipCache {
public:
    // The clip, or nullptr when the file is missing or broken (logged as an error the first time only).
    static const AudioClip* find(const std::filesystem::path& contentDir, std::string_view name);
    // The clip; throws ContentError naming the file when it is missing or broken. For content checks.
    static const AudioClip& require(const std::filesystem::path& contentDir, std::string_view name);
    // Where the clip of that name lives.
    static std::filesystem::path fileOf(const std::filesystem::path& contentDir, std::string_view name);
};

}  // namespace engine

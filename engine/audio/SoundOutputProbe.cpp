/*
 * Looks for signs of a sound server or playback device by reading environment variables and
 * testing paths, without opening a device. Both sources come in through SoundOutputSigns, so the
 * same checks run against the real machine or a prepared folder. The environment is asked first,
 * then the user's runtime folder, then the device folder, and the first sign found ends the
 * search.
 */
#include "engine/audio/SoundOutputProbe.h"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

// The error-code overload makes a path that cannot be examined count as absent instead of
// throwing.
bool present(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

// The file-system path `absolute` below `root`, so that a test's root stands for "/".
std::filesystem::path under(const std::filesystem::path& root, const std::filesystem::path& absolute) {
    // Joining an absolute path would discard the root, so its leading slash goes first: "/tmp/t"
    // and "/dev/snd" give "/tmp/t/dev/snd".
    return root / absolute.relative_path();
}

// ALSA names its playback devices /dev/snd/pcmC<card>D<device>p.
bool hasAlsaPlayback(const std::filesystem::path& folder) {
    std::error_code error;
    // A missing or unreadable folder sets the error and ends the loop, which means no device.
    for (auto it = std::filesystem::directory_iterator(folder, error); !error && it != end(it); it.increment(error)) {
        const std::string name = it->path().filename().string();
        // The final letter matters: "pcmC0D0p" matches, while "pcmC0D0c" does not.
        if (name.starts_with("pcmC") && name.ends_with("p")) return true;
    }
    return false;
}

}  // namespace

SoundOutputSigns SoundOutputSigns::ofThisMachine() {
    return {[](std::string_view name) -> std::optional<std::string> {
                // getenv needs a terminated string, which a string_view does not promise, hence
                // the temporary copy.
                if (const char* value = std::getenv(std::string(name).c_str())) return std::string(value);
                return std::nullopt;
            },
            "/"};
}

bool hasSoundOutput(const SoundOutputSigns& signs) {
#if defined(__linux__) && !defined(__ANDROID__)
    auto set = [&](std::string_view name) {
        const auto value = signs.environment(name);
        // A variable that is set but empty counts as unset.
        return value && !value->empty();
    };
    if (set("ALSOFT_DRIVERS") || set("PULSE_SERVER")) return true;
    if (const auto runtime = signs.environment("XDG_RUNTIME_DIR"); runtime && !runtime->empty()) {
        const std::filesystem::path folder = under(signs.root, *runtime);
        if (present(folder / "pulse" / "native") || present(folder / "pipewire-0")) return true;
    }
    return hasAlsaPlayback(under(signs.root, "/dev/snd")) || present(under(signs.root, "/dev/dsp"));
#else
    static_cast<void>(signs);
    return true;
#endif
}

}  // namespace engine

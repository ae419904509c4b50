/*
 * Builds a small file tree and a set of environment variables for each case and asks
 * hasSoundOutput whether sound could play there. The probe gets both through SoundOutputSigns, a
 * lookup function and a root folder, so the real machine's devices and variables don't affect the
 * result.
 */
#include "engine/audio/SoundOutputProbe.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <unistd.h>

namespace engine {
namespace {

// A machine of its own below a temporary root: its environment and the files that stand for devices.
struct FakeMachine {
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("brawler-sound-" + std::to_string(::getpid()));
    // The transparent comparison lets find() take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> environment;

    FakeMachine() { std::filesystem::create_directories(root); }
    ~FakeMachine() { std::filesystem::remove_all(root); }

    void file(const std::string& absolute) {
        // The leading slash has to go: joining a root with an absolute path would give the
        // absolute path alone, outside the temporary tree.
        const auto path = root / std::filesystem::path(absolute).relative_path();
        std::filesystem::create_directories(path.parent_path());
        std::ofstream{path};
    }
    SoundOutputSigns signs() const {
        // The lookup captures this, so the machine must outlive the signs it hands out. A variable
        // set to nothing comes back as an empty string and not as nullopt, which the empty
        // PULSE_SERVER case relies on.
        return {[this](std::string_view name) -> std::optional<std::string> {
                    const auto found = environment.find(name);
                    if (found == environment.end()) return std::nullopt;
                    return found->second;
                },
                root};
    }
};

TEST(SoundOutputProbeTest, FindsWhereSoundCanPlay) {
    struct Case {
        const char* name;
        std::map<std::string, std::string, std::less<>> environment;
        std::vector<std::string> files;
        bool expected;
    };
    // In ALSA's device names a final p means playback and c capture, so only the first counts as
    // output.
    const Case cases[] = {
        {"nothing at all", {}, {}, false},
        {"a capture device only", {}, {"/dev/snd/pcmC0D0c", "/dev/snd/controlC0"}, false},
        {"an ALSA playback device", {}, {"/dev/snd/pcmC0D0p"}, true},
        {"an OSS device", {}, {"/dev/dsp"}, true},
        {"a PulseAudio socket", {{"XDG_RUNTIME_DIR", "/run/user/1000"}}, {"/run/user/1000/pulse/native"}, true},
        {"a PipeWire socket", {{"XDG_RUNTIME_DIR", "/run/user/1000"}}, {"/run/user/1000/pipewire-0"}, true},
        {"a runtime folder without a server", {{"XDG_RUNTIME_DIR", "/run/user/1000"}}, {"/run/user/1000/bus"}, false},
        {"a remote PulseAudio server", {{"PULSE_SERVER", "tcp:10.0.0.2"}}, {}, true},
        {"an empty PULSE_SERVER", {{"PULSE_SERVER", ""}}, {}, false},
        {"the player chose OpenAL Soft's drivers", {{"ALSOFT_DRIVERS", "jack"}}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case: all use the same folder, and the destructor clears it so that
        // one case's files are not found by the next.
        FakeMachine machine;
        machine.environment = c.environment;
        for (const auto& file : c.files) machine.file(file);
        EXPECT_EQ(hasSoundOutput(machine.signs()), c.expected);
    }
}

}  // namespace
}  // namespace engine

#pragma once
// Whether the machine has anywhere to play sound, looked at before OpenAL Soft is asked: on a machine without
// a sound card (a server, a container, CI) each of its backends fails in turn with lines of errors from the
// sound libraries, where the player needs one line saying the game runs silent.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What the probe reads: the environment and a file-system root ("/" for the real machine).
struct SoundOutputSigns {
    std::function<std::optional<std::string>(std::string_view)> environment;
    std::filesystem::path root = "/";

    // The real machine's.
    static SoundOutputSigns ofThisMachine();
};

// True when a sound server (PulseAudio, PipeWire) or a playback device (ALSA, OSS) is there, or the player
// chose OpenAL Soft's backends themselves (ALSOFT_DRIVERS); false when nothing could play. Off Linux it
// answers true and leaves the question to OpenAL Soft.
bool hasSoundOutput(const SoundOutputSigns& signs);

}  // namespace engine

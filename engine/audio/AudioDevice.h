#pragma once
// The sound output: one per process run, opened with a chosen OpenAL Soft backend.
//
//   Default  the system's sound device (window runs)
//   Null     OpenAL Soft's null backend: everything runs, nothing is heard, no sound hardware needed (headless)
//   Wave     OpenAL Soft's wave writer: the mix goes to a .wav file (16-bit stereo) instead of the speakers
//
// OpenAL Soft picks its backend from the environment and its config files once, at the first call into the
// library, so the choice holds for the whole process. open() therefore sets, before alcOpenDevice:
//   ALSOFT_DRIVERS=null or wave
//   ALSOFT_CONF=<a temporary config file> holding "[general] sample-type = int16" and "[wave] file = FILE",
//   removed again once the device is open.
// Default leaves the environment alone, so a player's own OpenAL configuration still applies. A later open()
// asking for another backend (or another wave file) in the same process cannot be honoured and runs silent.
//
// Opening never fails the caller: when OpenAL cannot open the backend, the reason is logged as an error and a
// silent device is returned that accepts every call and plays nothing. The wave writer writes in real time
// on its own thread, and the file is complete only once the device is closed (destroyed).
//
// Coordinates given to a device are the game's world coordinates (left-handed: +x is left when the camera
// looks along -z); the OpenAL device converts them to OpenAL's right-handed frame.

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class AudioClip;

enum class AudioBackend { Default, Null, Wave };

// How one playing voice sounds; the audio system recomputes it every frame.
struct VoiceSettings {
    float gain = 1.0f;        // linear, source volume times mixer gain
    float pitch = 1.0f;
    bool loop = false;
    bool positional = false;  // false: flat, at the listener
    glm::vec3 position{0.0f};
    float minDistance = 1.0f;   // full volume up to here, then falling off as minDistance / distance
    float maxDistance = 500.0f; // no further fall-off beyond here
};

class AudioDevice {
public:
    // A handle to a voice the device plays; 0 means none.
    using VoiceId = std::uint32_t;

    virtual ~AudioDevice() = default;

    // Opens the backend; `waveFile` is where the Wave backend writes (required for it, ignored otherwise).
    static std::unique_ptr<AudioDevice> open(AudioBackend backend,
                                             std::optional<std::filesystem::path> waveFile = std::nullopt);
    // Why a wave file cannot be written there, or empty when it can; for checking a command-line value early.
    [[nodiscard]] static std::string checkWaveFile(const std::filesystem::path& waveFile);

    // The backend that was asked for.
    AudioBackend backend() const { return backend_; }
    // True when OpenAL runs behind this device; false for the silent stand-in used after a failed open.
    virtual bool isOpen() const = 0;

    // Starts the clip `offsetSeconds` into it. Returns 0 when no voice is free (the play stays silent).
    virtual VoiceId startVoice(const AudioClip& clip, const VoiceSettings& settings, float offsetSeconds) = 0;
    virtual void updateVoice(VoiceId voice, const VoiceSettings& settings) = 0;
    // Cuts the voice off now.
    virtual void stopVoice(VoiceId voice) = 0;
    // Lets the voice play to its end, then reuses it.
    virtual void releaseVoice(VoiceId voice) = 0;
    // Where the listener is and which way it faces (forward and up in world space).
    virtual void setListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up) = 0;

protected:
    explicit AudioDevice(AudioBackend backend) : backend_(backend) {}

private:
    AudioBackend backend_;
};

// A name for messages: "default", "null", "wave".
const char* backendName(AudioBackend backend);

}  // namespace engine

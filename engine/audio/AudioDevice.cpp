#include "engine/audio/AudioDevice.h"

#include "engine/audio/OpenAlDevice.h"
#include "engine/audio/SoundOutputProbe.h"
#include "engine/core/Log.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include <unistd.h>

namespace engine {
namespace {

// Plays nothing and accepts everything: what the game runs on when no OpenAL device could be opened.
class SilentAudioDevice final : public AudioDevice {
public:
    explicit SilentAudioDevice(AudioBackend backend) : AudioDevice(backend) {}
    bool isOpen() const override { return false; }
    VoiceId startVoice(const AudioClip&, const VoiceSettings&, float) override { return 0; }
    void updateVoice(VoiceId, const VoiceSettings&) override {}
    void stopVoice(VoiceId) override {}
    void releaseVoice(VoiceId) override {}
    void setListener(glm::vec3, glm::vec3, glm::vec3) override {}
};

// What the first open of the process asked OpenAL Soft for; it reads its configuration only then.
struct ProcessChoice {
    AudioBackend backend;
    std::filesystem::path waveFile;
};
std::optional<ProcessChoice>& processChoice() {
    static std::optional<ProcessChoice> choice;
    return choice;
}

// The config file's own syntax: "$" starts an environment variable, so it is doubled.
std::string configValue(const std::string& text) {
    std::string escaped;
    for (char c : text) escaped += c == '$' ? std::string("$$") : std::string(1, c);
    return escaped;
}

// Writes the config that selects 16-bit output and the wave writer's file; empty path when it cannot.
std::filesystem::path writeWaveConfig(const std::filesystem::path& waveFile, std::string& failure) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error) {
        failure = "no temporary folder for the OpenAL Soft config: " + error.message();
        return {};
    }
    const std::filesystem::path config = folder / ("brawler-openal-" + std::to_string(getpid()) + ".conf");
    std::ofstream out(config, std::ios::trunc);
    out << "[general]\nsample-type = int16\nchannels = stereo\n[wave]\nfile = " << configValue(waveFile.string())
        << "\n";
    out.close();
    if (!out) {
        failure = "cannot write the OpenAL Soft config " + config.string();
        return {};
    }
    return config;
}

std::unique_ptr<AudioDevice> silent(AudioBackend backend, const std::string& failure) {
    log::error("audio: " + failure + "; the game runs without sound");
    return std::make_unique<SilentAudioDevice>(backend);
}

}  // namespace

const char* backendName(AudioBackend backend) {
    switch (backend) {
        case AudioBackend::Default: return "default";
        case AudioBackend::Null: return "null";
        case AudioBackend::Wave: return "wave";
    }
    return "unknown";
}

std::string AudioDevice::checkWaveFile(const std::filesystem::path& waveFile) {
    const std::string text = waveFile.string();
    if (text.empty()) return "no wave file given";
    // OpenAL Soft's config reader ends a value at '#' (a comment) and at the end of the line.
    if (text.find_first_of("#\n\r") != std::string::npos)
        return "the wave file name " + text + " contains '#' or a line break, which OpenAL Soft cannot take";
    const std::filesystem::path folder = std::filesystem::absolute(waveFile).parent_path();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return "the folder " + folder.string() + " does not exist";
    return {};
}

std::unique_ptr<AudioDevice> AudioDevice::open(AudioBackend backend, std::optional<std::filesystem::path> waveFile) {
    std::filesystem::path wave;
    if (backend == AudioBackend::Wave) {
        if (!waveFile) return silent(backend, "the wave backend needs a file to write");
        if (std::string problem = checkWaveFile(*waveFile); !problem.empty())
            return silent(backend, "cannot write the wave file: " + problem);
        wave = std::filesystem::absolute(*waveFile);
    }

    auto& choice = processChoice();
    if (choice && (choice->backend != backend || choice->waveFile != wave))
        return silent(backend, std::string("OpenAL Soft already runs the ") + backendName(choice->backend) +
                                   " backend in this process and cannot switch to " + backendName(backend) +
                                   (wave.empty() ? "" : " writing " + wave.string()));

    std::filesystem::path config;
    std::string failure;
    if (!choice) {
        // OpenAL Soft's own error lines for a backend that fails are noise to a player: the outcome is logged
        // below. A level the player set is theirs.
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        if (backend == AudioBackend::Default && !hasSoundOutput(SoundOutputSigns::ofThisMachine())) {
            log::info("audio: no sound device found; the game runs silent");
            return std::make_unique<SilentAudioDevice>(backend);
        }
        if (backend == AudioBackend::Null) {
            setenv("ALSOFT_DRIVERS", "null", 1);
        } else if (backend == AudioBackend::Wave) {
            config = writeWaveConfig(wave, failure);
            if (config.empty()) return silent(backend, failure);
            setenv("ALSOFT_DRIVERS", "wave", 1);
            setenv("ALSOFT_CONF", config.c_str(), 1);
        }
        choice = ProcessChoice{backend, wave};
    }
    std::unique_ptr<OpenAlDevice> device = OpenAlDevice::open(backend, failure);
    if (!config.empty()) {
        std::error_code ignored;
        std::filesystem::remove(config, ignored);  // read at the open; not needed any more
    }
    if (!device)
        return silent(backend, failure + (wave.empty() ? std::string() : " writing " + wave.string()));
    if (backend == AudioBackend::Wave) device->setWaveFile(wave);
    log::info(std::string("audio: OpenAL Soft ") + backendName(backend) + " backend" +
              (wave.empty() ? "" : " writing " + wave.string()));
    return device;
}

}  // namespace engine

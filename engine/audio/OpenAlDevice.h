#pragma once
// The AudioDevice over an open OpenAL Soft device and context. Voices are OpenAL sources taken from a pool and
// given back when a voice is stopped or has played out; each clip is uploaded to one OpenAL buffer on first use.

#include "engine/audio/AudioDevice.h"

#include <AL/alc.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class OpenAlDevice final : public AudioDevice {
public:
    // The most voices played at once; OpenAL Soft's own default limit is 256.
    static constexpr std::size_t MaximumVoices = 192;

    // Opens the backend that the environment selects (see AudioDevice.h); nullptr with `failure` filled in
    // when OpenAL cannot open it.
    [[nodiscard]] static std::unique_ptr<OpenAlDevice> open(AudioBackend backend, std::string& failure);
    ~OpenAlDevice() override;

    bool isOpen() const override { return true; }
    VoiceId startVoice(const AudioClip& clip, const VoiceSettings& settings, float offsetSeconds) override;
    void updateVoice(VoiceId voice, const VoiceSettings& settings) override;
    void stopVoice(VoiceId voice) override;
    void releaseVoice(VoiceId voice) override;
    void setListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up) override;
    // The OpenAL source playing a voice, 0 for none: for reading back what it was given.
    unsigned sourceOf(VoiceId voice);

    // The file the wave writer writes; when the device closes it is rewritten as plain PCM (PlainPcmWave.h).
    void setWaveFile(std::filesystem::path file) { waveFile_ = std::move(file); }

private:
    OpenAlDevice(AudioBackend backend, ALCdevice* device, ALCcontext* context);
    unsigned bufferOf(const AudioClip& clip);
    unsigned takeSource();
    void checkErrors(std::string_view what, std::string_view clip);

    ALCdevice* device_;
    ALCcontext* context_;
    std::unordered_map<const AudioClip*, unsigned> buffers_;
    struct PlayingVoice {
        VoiceId voice;
        unsigned source;
        VoiceSettings sent{};       // what the source was last given ...
        bool sentAny = false;       // ... once it has been given anything
    };
    // Gives the source the settings that differ from those it was last given.
    void sendSettings(PlayingVoice& playing, const VoiceSettings& settings);
    // The voices now playing, with their OpenAL sources; a list reserved for every voice, so that starting one
    // allocates nothing (a map would make a node for each).
    std::vector<PlayingVoice> voices_;
    std::vector<PlayingVoice>::iterator findVoice(VoiceId voice);
    void forgetVoice(std::vector<PlayingVoice>::iterator playing);
    std::vector<unsigned> freeSources_;
    std::vector<unsigned> drainingSources_;         // released, still playing their tail
    std::size_t sourceCount_ = 0;
    VoiceId nextVoice_ = 1;
    bool reportedFull_ = false;
    bool reportedError_ = false;
    std::filesystem::path waveFile_;
};

}  // namespace engine

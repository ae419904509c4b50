#pragma once
// A sound the game can play: 16-bit PCM samples, mono or stereo, with a name and a length. Clips never change
// once read, so every world and device in the process shares them (see AudioClipCache).

#include "engine/audio/WaveReader.h"

#include <string>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, PcmSound sound) : name_(std::move(name)), sound_(std::move(sound)) {}

    // The name content uses: "HeavyHit" for content/sounds/HeavyHit.wav.
    const std::string& name() const { return name_; }
    int channels() const { return sound_.channels; }
    int sampleRate() const { return sound_.sampleRate; }
    // Interleaved samples, channels() per frame.
    const std::vector<std::int16_t>& samples() const { return sound_.samples; }
    // Seconds the clip lasts when played at pitch 1.
    double length() const { return sound_.lengthSeconds(); }

private:
    std::string name_;
    PcmSound sound_;
};

}  // namespace engine

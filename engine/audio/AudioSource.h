#pragma once
// A sound emitter on a scene object: a clip (by name), volume, pitch, loop, spatial blend, distances and a mixer
// group. play() plays the clip (restarting it); playOneShot() plays any clip over whatever already plays on the
// source, up to MaximumOneShots at once (the oldest is cut for a new one).
//
// Playback is timed by the clip's length in the world's real time (unscaled, like the sound device, so a slow
// motion or a pause does not stretch a sound); isPlaying() follows that clock whether or not a device is heard,
// so headless runs and tests see the same state as a window run. A source stops when it is disabled or its
// object deactivated, and plays its clip again on enable when playOnAwake is set.
//
// Sounds start on the device at the audio system's next update of the frame (see AudioSystem), with the
// volume, loop and position the source has then. Volume, pitch and loop act on what is already playing.

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    static constexpr std::string_view typeName = "AudioSource";
    static void describe(TypeBuilder<AudioSource>& type) {
        type.field("clip", &AudioSource::clip)
            .field("volume", &AudioSource::volume)
            .field("pitch", &AudioSource::pitch)
            .field("loop", &AudioSource::loop)
            .field("playOnAwake", &AudioSource::playOnAwake)
            .field("spatialBlend", &AudioSource::spatialBlend)
            .field("minDistance", &AudioSource::minDistance)
            .field("maxDistance", &AudioSource::maxDistance)
            .field("mixerGroup", &AudioSource::mixerGroup)
            .operation("Play", &AudioSource::play)
            .operation("Stop", &AudioSource::stop);
    }

    static constexpr std::size_t MaximumOneShots = 8;

    std::string clip;                   // the clip's name: content/sounds/NAME.wav; empty plays nothing
    float volume = 1.0f;                // linear, 0 and up
    float pitch = 1.0f;                 // playback speed; at least 0.01
    bool loop = false;                  // play() repeats the clip; one-shots never loop
    bool playOnAwake = true;            // play() when enabled
    float spatialBlend = 0.0f;          // 0 flat .. 1 positional; from 0.5 on the source is heard positionally
    float minDistance = 1.0f;           // full volume up to here
    float maxDistance = 500.0f;         // no further fall-off beyond here
    std::string mixerGroup = "Master";  // "Master", "Music" or "SFX"

    // Plays `clip` from its start, replacing the previous play() (one-shots go on). A missing clip file is
    // logged once and plays nothing; an inactive or disabled source logs a warning and plays nothing.
    void play();
    // Stops everything the source plays, one-shots included.
    void stop();
    // Plays the named clip once, at volume × volumeScale, over whatever plays already.
    void playOneShot(const std::string& clipName, float volumeScale = 1.0f);
    // True while play() or any one-shot is still sounding.
    bool isPlaying() const;
    // Heard positionally (spatialBlend from 0.5 on).
    bool isPositional() const { return spatialBlend >= 0.5f; }

    // One play of a clip, as the audio system sees it.
    struct Voice {
        std::uint64_t serial;  // unique within the source
        const AudioClip* clip;
        double startedAt;      // the world's real time at the call
        float volumeScale;
        bool oneShot;
    };
    const std::vector<Voice>& voices() const { return voices_; }
    // True once the voice has played out by the world's real time `now`.
    bool hasEnded(const Voice& voice, double now) const;
    // Drops the voices that have played out by `now`.
    void dropEnded(double now);

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class AudioSystem;

    void startPlaying(const std::string& clipName, float volumeScale, bool oneShot);
    void cut(std::size_t index);

    std::vector<Voice> voices_;
    std::uint64_t nextSerial_ = 1;
    bool reportedGroup_ = false;  // an unknown mixer group is logged once per source
};

}  // namespace engine

#pragma once
// The audio module's role in the frame: keeps the sound device in step with the world's audio sources, the
// listener and the mixer, and remembers every play for tests (the game itself switches that off: a record
// holds the source's path, which is made anew for every play).
//
// It runs at the world's animate point (frame point 7, after the frame update and the routines, before the
// late update), which runs headless too, so a headless run writing a wave file plays its sounds. Sounds
// started or listener moves made in late update or at the end of the frame reach the device in the next frame.
//
// One per world, best kept by the world: world.addSystem<AudioSystem>(device). One made by hand joins the
// world's systems and leaves them when destroyed, which must be before the world. The device must outlive it.
// Components find it with of().

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/PlayRecord.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldSystem.h"

#include <deque>
#include <utility>
#include <vector>

namespace engine {

class AudioListener;
class World;

class AudioSystem final : public WorldSystem {
public:
    // The newest plays kept in history(); older ones are dropped.
    static constexpr std::size_t HistoryLimit = 4096;

    AudioSystem(World& world, AudioDevice& device);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The system of that world (world.findSystem<AudioSystem>()), or nullptr when it has none (sources then
    // play in silence, unrecorded).
    static AudioSystem* of(const World& world);

    AudioMixer& mixer() { return mixer_; }
    const AudioMixer& mixer() const { return mixer_; }
    AudioDevice& device() { return device_; }

    // Every play since the start or the last clearHistory(), oldest first, at most HistoryLimit.
    const std::deque<PlayRecord>& history() const { return history_; }
    void clearHistory() { history_.clear(); }
    // Whether plays are remembered in history(); on from the start.
    void setRecording(bool on) { recording_ = on; }
    bool recording() const { return recording_; }

    // Brings the device up to date: starts new plays, ends finished ones, applies volumes, pitches, loops,
    // mixer levels, positions and the listener.
    void update();
    void animate(World&) override { update(); }

private:
    friend class AudioSource;

    struct DeviceVoice {
        std::uint64_t serial;
        AudioDevice::VoiceId id;
    };
    struct Tracked {
        Handle<AudioSource> source;
        std::vector<DeviceVoice> voices;
    };

    void voiceStarted(AudioSource& source, const AudioSource::Voice& voice);
    void voiceCut(const AudioSource& source, std::uint64_t serial);
    // Stops tracking a source, keeping its voice list for the next one; the iterator then names the next entry.
    void untrack(std::vector<Tracked>::iterator& tracked);
    VoiceSettings settingsOf(const AudioSource& source, const AudioSource::Voice& voice) const;
    void updateListener();

    World& world_;
    AudioDevice& device_;
    AudioMixer mixer_;
    std::vector<Tracked> tracked_;
    // The voice lists of sources that went quiet, kept for the next source that plays: a one-shot after
    // another allocates nothing.
    std::vector<std::vector<DeviceVoice>> spareVoiceLists_;
    Handle<AudioListener> listener_;
    std::deque<PlayRecord> history_;
    bool recording_ = true;
};

}  // namespace engine

/*
 * Keeps the sound device in step with the voices the world's sources hold. voiceStarted records a
 * play and puts its source on the tracked list without touching the device; update() then walks
 * that list, pairs source voices with device voices by serial number, and starts, updates or
 * releases the device's side. voiceCut is the direct path, stopping a device voice at once. A
 * source without voices leaves the list, and its emptied voice list is kept for reuse.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

// The lookup runs before attaching, so it can only find another system. Throwing here leaves that
// one attached, as the destructor does not run for a half-made object.
AudioSystem::AudioSystem(World& world, AudioDevice& device) : world_(world), device_(device) {
    if (of(world)) throw std::logic_error("a world has one audio system; a second was created");
    world.attachSystem(*this);
}

// Stops only the voices still tracked; those already released play out their tails on the device,
// which must still exist here.
AudioSystem::~AudioSystem() {
    for (const Tracked& tracked : tracked_)
        for (const DeviceVoice& voice : tracked.voices) device_.stopVoice(voice.id);
    world_.detachSystem(*this);
}

AudioSystem* AudioSystem::of(const World& world) { return world.findSystem<AudioSystem>(); }

void AudioSystem::voiceStarted(AudioSource& source, const AudioSource::Voice& voice) {
    if (!mixer_.hasGroup(source.mixerGroup) && !source.reportedGroup_) {
        source.reportedGroup_ = true;
        log::error("the audio source of " + source.object().path() + " names the mixer group \"" +
                   source.mixerGroup + "\", which does not exist (groups: " + mixer_.groupNames() +
                   "); it is heard through Master");
    }
    if (recording_) {
        // Making room first keeps the record at 4096 plays at most.
        if (history_.size() >= HistoryLimit) history_.pop_front();
        history_.push_back({voice.clip->name(), source.object().path(), source.volume * voice.volumeScale,
                            source.isPositional(), voice.oneShot, !voice.oneShot && source.loop, source.mixerGroup,
                            world_.time().time()});
    }
    // By handle, not address: a new source may be made where a destroyed one was.
    const auto isSource = [&](const Tracked& t) { return t.source.get() == &source; };
    // A tracked source keeps its entry and device voices; update() starts the new voice because
    // its serial is not among them.
    if (std::any_of(tracked_.begin(), tracked_.end(), isSource)) return;
    std::vector<DeviceVoice> voices;
    if (!spareVoiceLists_.empty()) {
        voices = std::move(spareVoiceLists_.back());
        spareVoiceLists_.pop_back();
    }
    tracked_.push_back({Handle<AudioSource>(&source), std::move(voices)});
}

// The device ids are lost here, so the voices must already be stopped or released. Erasing moves
// later entries down, so the caller must not advance the iterator as well.
void AudioSystem::untrack(std::vector<Tracked>::iterator& tracked) {
    tracked->voices.clear();
    spareVoiceLists_.push_back(std::move(tracked->voices));
    tracked = tracked_.erase(tracked);
}

// A voice that has not reached the device has no entry here, so there is nothing to stop.
void AudioSystem::voiceCut(const AudioSource& source, std::uint64_t serial) {
    for (Tracked& tracked : tracked_) {
        if (tracked.source.get() != &source) continue;
        std::erase_if(tracked.voices, [&](const DeviceVoice& voice) {
            if (voice.serial != serial) return false;
            device_.stopVoice(voice.id);
            return true;
        });
    }
}

VoiceSettings AudioSystem::settingsOf(const AudioSource& source, const AudioSource::Voice& voice) const {
    VoiceSettings settings;
    // The factors multiply: volume 0.5, scale 0.8 and a group gain of 0.5 give 0.2. A negative
    // volume counts as 0.
    settings.gain = std::max(source.volume, 0.0f) * voice.volumeScale * mixer_.gain(source.mixerGroup);
    settings.pitch = std::max(source.pitch, 0.01f);
    settings.loop = !voice.oneShot && source.loop;
    settings.positional = source.isPositional();
    settings.position = source.transform().position();
    settings.minDistance = source.minDistance;
    settings.maxDistance = source.maxDistance;
    return settings;
}

void AudioSystem::updateListener() {
    // The world is searched only when the remembered listener is gone or inactive. If none is
    // found, the device keeps the last pose it was given.
    if (!listener_ || !listener_->isActiveAndEnabled()) {
        AudioListener* found = world_.findObjectOfType<AudioListener>();
        listener_ = found && found->isActiveAndEnabled() ? found : nullptr;
    }
    if (const AudioListener* listener = listener_.get()) {
        const Transform& pose = listener->transform();
        device_.setListener(pose.position(), pose.forward(), pose.up());
    }
}

void AudioSystem::update() {
    if (tracked_.empty()) return;
    updateListener();
    const double now = world_.time().unscaledTime();
    for (auto it = tracked_.begin(); it != tracked_.end();) {
        AudioSource* source = it->source.get();
        // The handle is empty once the source is destroyed. Its voices are cut, not left to play
        // out.
        if (!source) {
            for (const DeviceVoice& voice : it->voices) device_.stopVoice(voice.id);
            untrack(it);
            continue;
        }
        // This must come before the matching below, which takes a serial missing from the source's
        // list as ended.
        source->dropEnded(now);
        const auto& voices = source->voices();
        std::erase_if(it->voices, [&](const DeviceVoice& played) {
            const bool ended = std::none_of(voices.begin(), voices.end(),
                                            [&](const AudioSource::Voice& v) { return v.serial == played.serial; });
            if (ended) device_.releaseVoice(played.id);  // the device lets its tail play out
            return ended;
        });
        for (const AudioSource::Voice& voice : voices) {
            const VoiceSettings settings = settingsOf(*source, voice);
            const auto playing = std::find_if(it->voices.begin(), it->voices.end(),
                                              [&](const DeviceVoice& d) { return d.serial == voice.serial; });
            if (playing != it->voices.end()) {
                device_.updateVoice(playing->id, settings);
                continue;
            }
            // Not on the device yet: started this frame, or no voice was free when it was.
            const auto offset = static_cast<float>((now - voice.startedAt) * settings.pitch);
            // A voice that began at 10.0 s with pitch 2 starts 1.0 s into the clip when now is
            // 10.5 s. An id of 0 means no voice was free; nothing is stored, so the next update
            // tries again, further into the clip.
            if (const AudioDevice::VoiceId id = device_.startVoice(*voice.clip, settings, offset))
                it->voices.push_back({voice.serial, id});
        }
        // This tests the source's own list, so a voice still waiting for the device keeps its
        // source tracked.
        if (voices.empty())
            untrack(it);
        else
            ++it;
    }
}

}  // namespace engine

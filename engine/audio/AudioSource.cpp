/*
 * Tracks the voices of one source by clock time and tells the world's AudioSystem, if there is
 * one, when a voice starts or is cut. Whether a voice has ended is worked out from unscaled time,
 * pitch and clip length, so isPlaying needs no answer from a device. Voices that run out are
 * dropped without a call to the system.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClipCache.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {
namespace {

// Frame times are sums of floats; a voice this close to its end counts as ended.
constexpr double EndTolerance = 1e-6;

}  // namespace

void AudioSource::play() { startPlaying(clip, 1.0f, false); }

void AudioSource::stop() {
    while (!voices_.empty()) cut(voices_.size() - 1);
}

void AudioSource::playOneShot(const std::string& clipName, float volumeScale) {
    startPlaying(clipName, volumeScale, true);
}

void AudioSource::startPlaying(const std::string& clipName, float volumeScale, bool oneShot) {
    if (clipName.empty()) return;
    if (!isActiveAndEnabled()) {
        log::warning("cannot play " + clipName + " on the inactive or disabled audio source of " + object().path());
        return;
    }
    const AudioClip* found = AudioClipCache::find(world().resources().contentDir(), clipName);
    if (!found) return;  // the cache has logged why
    const double now = world().time().unscaledTime();
    // Ended voices go first so that they don't count towards the one-shot limit.
    dropEnded(now);
    if (voices_.capacity() == 0) voices_.reserve(MaximumOneShots + 1);  // later plays allocate nothing
    if (oneShot) {
        const auto isOneShot = [](const Voice& v) { return v.oneShot; };
        // Voices are kept in start order, so the first one-shot found is the oldest and makes room
        // for the new one.
        if (static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(), isOneShot)) >= MaximumOneShots)
            cut(static_cast<std::size_t>(std::find_if(voices_.begin(), voices_.end(), isOneShot) - voices_.begin()));
    } else {
        // Runs backwards because cut erases the element and shifts those after it.
        for (std::size_t i = voices_.size(); i-- > 0;)
            if (!voices_[i].oneShot) cut(i);
    }
    voices_.push_back({nextSerial_++, found, now, volumeScale, oneShot});
    if (AudioSystem* system = AudioSystem::of(world())) system->voiceStarted(*this, voices_.back());
}

void AudioSource::cut(std::size_t index) {
    // Copied first, since the erase destroys the voice that holds it.
    const std::uint64_t serial = voices_[index].serial;
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
    if (AudioSystem* system = AudioSystem::of(world())) system->voiceCut(*this, serial);
}

// The current pitch is applied to the whole time since the start: a 2 s clip at pitch 0.5 ends
// after 4 s. The 0.01 floor lets a voice with zero or negative pitch still end. Looping holds back
// only the voice started by play, never a one-shot.
bool AudioSource::hasEnded(const Voice& voice, double now) const {
    if (!voice.oneShot && loop) return false;
    const double played = (now - voice.startedAt) * std::max(pitch, 0.01f);
    return played >= voice.clip->length() - EndTolerance;
}

void AudioSource::dropEnded(double now) {
    std::erase_if(voices_, [&](const Voice& voice) { return hasEnded(voice, now); });
}

bool AudioSource::isPlaying() const {
    const double now = world().time().unscaledTime();
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return !hasEnded(v, now); });
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

}  // namespace engine

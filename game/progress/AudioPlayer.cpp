/*
 * Turns a sound name into playback by walking the whole table, since several entries may match.
 * Flat effects share the player's own source, while positional ones take a resting object from the
 * kept list, add a new one to it while there is room, or use one that removes itself. The update
 * hides kept objects once they fall silent, and the next positional effect may wake them again.
 * Awake has to come first, because it finds the own source and reads the volume factors.
 */
#include "game/progress/AudioPlayer.h"

#include "engine/audio/AudioClipCache.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/progress/GameSettings.h"
#include "game/progress/GlobalAudioPlayer.h"
#include "game/progress/TimeToLive.h"

namespace game {

void AudioPlayer::awake() {
    // The latest player to awake replaces the one registered before it.
    GlobalAudioPlayer::audioPlayer = this;
    source = getComponent<engine::AudioSource>();
    if (!source) engine::log::error("No AudioSource component found on " + object().name());
    if (const auto* settings = world().resources().load<GameSettings>(GameSettings::assetName)) {
        musicVolume = settings->MusicVolume;
        sfxVolume = settings->SFXVolume;
    }
    positionalSounds_.reserve(KeptPositionalSounds);
}

// A kept sound whose clip has played goes out of sight until it is reused.
void AudioPlayer::update() {
    for (const engine::Handle<engine::AudioSource>& kept : positionalSounds_) {
        engine::AudioSource* sound = kept.get();
        if (sound && sound->object().activeSelf() && !sound->isPlaying()) sound->object().setActive(false);
    }
}

engine::AudioSource* AudioPlayer::restingPositionalSound(const std::string& name) {
    // Dropping dead handles first makes the unchecked access below valid, and frees their places
    // so that new objects can be kept again.
    std::erase_if(positionalSounds_, [](const engine::Handle<engine::AudioSource>& kept) { return !kept; });
    engine::AudioSource* resting = nullptr;
    for (const engine::Handle<engine::AudioSource>& kept : positionalSounds_) {
        engine::AudioSource* sound = kept.get();
        if (sound->isPlaying()) continue;
        // A name match ends the search at once and spares the renaming; otherwise the first silent
        // source found is used.
        if (sound->object().name() == name) return sound;
        if (!resting) resting = sound;
    }
    return resting;
}

void AudioPlayer::reportNoClips(const AudioItem& item) const {
    engine::log::error("the sound entry \"" + item.name + "\" of " + object().path() + " has no clips");
}

// The result points into the entry's own clip list, so it holds only while that list and the table
// stay unchanged.
const std::string* AudioPlayer::chooseClip(const AudioItem& item) {
    if (item.clip.empty()) {
        reportNoClips(item);
        return nullptr;
    }
    const int index = world().random().range(0, static_cast<int>(item.clip.size()));
    return &item.clip[static_cast<std::size_t>(index)];
}

void AudioPlayer::playSFX(const std::string& name) {
    bool found = false;
    for (const AudioItem& item : AudioList) {
        if (item.name != name) continue;
        found = true;
        const std::string* clip = chooseClip(item);
        if (!clip || !source) continue;
        source->playOneShot(*clip);
        // All matching entries write to this one source, so the last one that had a clip decides
        // the volume and loop flag it is left with.
        source->volume = item.volume * sfxVolume;
        source->loop = item.loop;
    }
    if (!found) engine::log::warning("no sfx found with name: " + name);
}

void AudioPlayer::playSFXAtPosition(const std::string& name, glm::vec3 worldPosition) {
    playSFXAtPosition(name, worldPosition, &object().root());
}

void AudioPlayer::playSFXAtPosition(const std::string& name, glm::vec3 worldPosition, engine::SceneObject* parent) {
    bool found = false;
    for (AudioItem& item : AudioList) {
        if (item.name != name) continue;
        found = true;
        const auto now = static_cast<float>(world().time().time());
        // With an interval of 0.1, an entry last played at 5.0 blocks a call at 5.05 and lets one
        // at 5.2 through. Entries earlier in the table have already played by the time a later one
        // blocks.
        if (now - item.lastTimePlayed < item.MinTimeBetweenCall) return;  // the whole call, by design
        // The time is noted before a clip is chosen, so an entry without clips starts its interval
        // too.
        item.lastTimePlayed = now;
        const std::string* clip = chooseClip(item);
        if (!clip) continue;

        // Looping sounds never use the kept objects, as they would occupy a place without coming
        // to rest.
        engine::AudioSource* positional = item.loop ? nullptr : restingPositionalSound(name);
        // True for a reused object and for a new one that still finds room: with 15 in the list a
        // new one becomes the sixteenth, with 16 sounding the next is temporary.
        const bool kept = positional || (!item.loop && positionalSounds_.size() < KeptPositionalSounds);
        if (positional) {
            engine::SceneObject& sound = positional->object();
            // The name records the last use, which is what the search for a resting sound
            // compares.
            if (sound.name() != name) sound.setName(name);
            if (sound.parent() != parent) sound.setParent(parent, false);
            // A resting object may have been hidden by the update, so it has to be active again
            // before it plays.
            sound.setActive(true);
        } else {
            positional = world().createObject(name, parent).addComponent<engine::AudioSource>();
            if (kept) {
                positional->playOnAwake = false;  // it plays when it is used, not when it comes back into sight
                positionalSounds_.emplace_back(positional);
            }
        }
        engine::SceneObject& sound = positional->object();
        // Set after any change of parent, so the world position holds whichever parent the object
        // now has.
        sound.transform().setPosition(worldPosition);
        positional->clip = *clip;
        positional->spatialBlend = 1.0f;
        positional->minDistance = PositionalMinDistance;
        positional->volume = item.volume * sfxVolume;
        if (source) positional->mixerGroup = source->mixerGroup;
        positional->loop = item.loop;
        positional->play();
        if (item.loop || kept) continue;  // a looping one stays until its parent goes; a kept one rests
        // Only temporary objects get here; their lifetime is the clip's length, so a clip of 1.5
        // seconds gives 1.5.
        if (const engine::AudioClip* played = engine::AudioClipCache::find(world().resources().contentDir(), *clip))
            sound.addComponent<TimeToLive>()->LifeTime = static_cast<float>(played->length());
    }
    if (!found) engine::log::warning("no sfx found with name: " + name);
}

void AudioPlayer::playMusic(const std::string& name) {
    engine::SceneObject& music = world().createObject("Music");
    auto* musicSource = music.addComponent<engine::AudioSource>();
    // From here on stopmusic reaches only this source, even if no entry matches the name below.
    audioSource = musicSource;
    musicSource->mixerGroup = mastermixer;
    for (const AudioItem& item : AudioList) {
        if (item.name != name) continue;
        if (item.clip.empty()) {
            reportNoClips(item);
            continue;
        }
        // Entries sharing the name also share this source, so a later one replaces the clip of an
        // earlier one.
        musicSource->clip = item.clip.front();
        musicSource->loop = true;
        musicSource->volume = item.volume * musicVolume;
        musicSource->play();
    }
}

void AudioPlayer::stopmusic(const std::string& name) {
    for (const AudioItem& item : AudioList)
        if (item.name == name && audioSource) audioSource->stop();
}

}  // namespace game

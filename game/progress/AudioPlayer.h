#pragma once
// The scene's sound service: a table of named entries, each with one or more clips, played as music, as flat
// effects on the player's own audio source, or as positional effects on objects of their own. A fight plays
// several positional effects a second, so their objects are kept once the clip has played (hidden) and reused
// for later effects, up to KeptPositionalSounds of them: a steady fight makes no new objects for its sounds.
// The newest AudioPlayer registers itself with GlobalAudioPlayer, through which the rest of the game plays.
// Volumes are the entry's volume times the "GameSettings" asset's MusicVolume or SFXVolume (1 without it).

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "game/progress/AudioItem.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace game {

class AudioPlayer : public engine::Component {
public:
    static constexpr std::string_view typeName = "AudioPlayer";
    static void describe(engine::TypeBuilder<AudioPlayer>& type) {
        type.field("AudioList", &AudioPlayer::AudioList)
            .field("audioSource", &AudioPlayer::audioSource)
            .field("mastermixer", &AudioPlayer::mastermixer)
            .field("sfxmixer", &AudioPlayer::sfxmixer)
            .operation("playSFX", &AudioPlayer::playSFX)
            .operation("playMusic", &AudioPlayer::playMusic)
            .operation("stopmusic", &AudioPlayer::stopmusic);
    }

    // The positional sound's distance of full volume.
    static constexpr float PositionalMinDistance = 4.0f;
    // Positional effects' objects kept for reuse; beyond these, an effect's object removes itself at its end.
    static constexpr std::size_t KeptPositionalSounds = 16;

    std::vector<AudioItem> AudioList;
    engine::Handle<engine::AudioSource> audioSource;  // the newest music source, made by playMusic
    std::string mastermixer = "Master";               // the mixer group music is routed to
    std::string sfxmixer = "SFX";                     // scene data only; nothing reads it

    // Every entry of that name, in table order: one of its clips once on the own source (over what plays),
    // then the source takes the entry's volume and loop flag. Logs "no sfx found with name: " when none.
    void playSFX(const std::string& name);
    // Every entry of that name, in table order, as a positional object named after the entry under `parent`
    // at `worldPosition`. A kept object at rest is moved there and reused; it is hidden again when the clip
    // ends (an object made beyond the kept ones removes itself then; a looping one stays until its parent
    // goes). An entry played less than its MinTimeBetweenCall ago ends the whole call. Without `parent`, the
    // root of this player's object is the parent.
    void playSFXAtPosition(const std::string& name, glm::vec3 worldPosition, engine::SceneObject* parent);
    void playSFXAtPosition(const std::string& name, glm::vec3 worldPosition);
    // A new "Music" object with its own source, routed to mastermixer; every entry of that name plays its
    // first clip on it, looping. An earlier music object goes on playing.
    void playMusic(const std::string& name);
    // Stops the newest music source when the name has an entry, whichever music that source plays.
    void stopmusic(const std::string& name);

protected:
    void awake() override;
    void update() override;

private:
    // A kept positional source whose clip has played, preferring one last used for `name`; nullptr when all
    // are sounding. Drops the ones whose objects are gone.
    engine::AudioSource* restingPositionalSound(const std::string& name);

    // The clip to play for an entry, chosen at random; empty (and logged) when the entry has no clips.
    const std::string* chooseClip(const AudioItem& item);
    void reportNoClips(const AudioItem& item) const;

    engine::Handle<engine::AudioSource> source;  // the own source, for flat effects
    float musicVolume = 1.0f;
    float sfxVolume = 1.0f;
    std::vector<engine::Handle<engine::AudioSource>> positionalSounds_;  // the kept positional sources
};

}  // namespace game

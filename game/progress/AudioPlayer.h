#pragma once
// The scene's sound service: a table of named entries, each with one or more clips, played as music, as flat
// effects on the player's own audio source, or as positional effects on short-lived objects of their own.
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

    std::vector<AudioItem> AudioList;
    engine::Handle<engine::AudioSource> audioSource;  // the newest music source, made by playMusic
    std::string mastermixer = "Master";               // the mixer group music is routed to
    std::string sfxmixer = "SFX";                     // scene data only; nothing reads it

    // Every entry of that name, in table order: one of its clips once on the own source (over what plays),
    // then the source takes the entry's volume and loop flag. Logs "no sfx found with name: " when none.
    void playSFX(const std::string& name);
    // Every entry of that name, in table order, as a positional object under `parent` at `worldPosition`
    // that removes itself when the clip ends. An entry played less than its MinTimeBetweenCall ago ends the
    // whole call. Without `parent`, the root of this player's object is the parent.
    void playSFXAtPosition(const std::string& name, glm::vec3 worldPosition, engine::SceneObject* parent);
    void playSFXAtPosition(const std::string& name, glm::vec3 worldPosition);
    // A new "Music" object with its own source, routed to mastermixer; every entry of that name plays its
    // first clip on it, looping. An earlier music object goes on playing.
    void playMusic(const std::string& name);
    // Stops the newest music source when the name has an entry, whichever music that source plays.
    void stopmusic(const std::string& name);

protected:
    void awake() override;

private:
    // The clip to play for an entry, chosen at random; empty (and logged) when the entry has no clips.
    const std::string* chooseClip(const AudioItem& item);
    void reportNoClips(const AudioItem& item) const;

    engine::Handle<engine::AudioSource> source;  // the own source, for flat effects
    float musicVolume = 1.0f;
    float sfxVolume = 1.0f;
};

}  // namespace game

#pragma once
// The static front of the sound service: any code plays music and effects by name without holding a
// reference. Every call goes to the newest AudioPlayer and does nothing while there is none (or it is gone).

#include "engine/core/Handle.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class SceneObject;
}

namespace game {

class AudioPlayer;

class GlobalAudioPlayer {
public:
    // The newest AudioPlayer; set by its awake.
    static inline engine::Handle<AudioPlayer> audioPlayer;

    // A flat effect; nothing for the empty name.
    static void PlaySFX(const std::string& sfxName);
    // A positional effect under the root of the player's object, or under `parent`; nothing for the empty name.
    static void PlaySFXAtPosition(const std::string& sfxName, glm::vec3 worldPosition);
    static void PlaySFXAtPosition(const std::string& sfxName, glm::vec3 worldPosition, engine::SceneObject* parent);
    // Music; the empty name is passed on (it makes a silent music object).
    static void PlayMusic(const std::string& musicName);
    // Stops the newest music when the name has an entry.
    static void stopmusic(const std::string& musicnamestop);
};

}  // namespace game

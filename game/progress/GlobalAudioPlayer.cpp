/*
 * Each call tests the shared handle before going through it, so a request made while there is no
 * player is dropped, not queued, and is not heard once a player appears.
 */
#include "game/progress/GlobalAudioPlayer.h"

#include "game/progress/AudioPlayer.h"

namespace game {

void GlobalAudioPlayer::PlaySFX(const std::string& sfxName) {
    if (audioPlayer && !sfxName.empty()) audioPlayer->playSFX(sfxName);
}

void GlobalAudioPlayer::PlaySFXAtPosition(const std::string& sfxName, glm::vec3 worldPosition) {
    if (audioPlayer && !sfxName.empty()) audioPlayer->playSFXAtPosition(sfxName, worldPosition);
}

void GlobalAudioPlayer::PlaySFXAtPosition(const std::string& sfxName, glm::vec3 worldPosition,
                                          engine::SceneObject* parent) {
    if (audioPlayer && !sfxName.empty()) audioPlayer->playSFXAtPosition(sfxName, worldPosition, parent);
}

// Unlike the effect calls this one has no test for an empty name, because the player has its own
// answer to it; adding one here would change what callers get.
void GlobalAudioPlayer::PlayMusic(const std::string& musicName) {
    if (audioPlayer) audioPlayer->playMusic(musicName);
}

void GlobalAudioPlayer::stopmusic(const std::string& musicnamestop) {
    if (audioPlayer) audioPlayer->stopmusic(musicnamestop);
}

}  // namespace game

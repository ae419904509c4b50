/*
 * Plays a click for each tagged collider entering the trigger; colliders with other tags make no
 * sound.
 */
#include "game/rewards/SpinWheelSound.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Collider2D.h"
#include "game/progress/GlobalAudioPlayer.h"

namespace game {

void SpinWheelSound::onTriggerEnter2D(engine::Collider2D& other) {
    if (other.object().tag() == "SpinColliders") GlobalAudioPlayer::PlaySFX("btnclick");
}

}  // namespace game

/*
 * Plays the sound at once, then shows the notice, waits and hides it, going through the wait even
 * without a notice.
 */
#include "game/progress/BuyWarning.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/progress/GlobalAudioPlayer.h"

namespace game {

engine::Routine showBuyWarning(engine::Handle<engine::SceneObject> notice) {
    GlobalAudioPlayer::PlaySFX("Sorrysound");
    if (engine::SceneObject* shown = notice.get())
        shown->setActive(true);
    else
        engine::log::warning("no buyWarning is set; only the sound tells the player that coins are short");
    co_await engine::waitSeconds(BuyWarningSeconds);
    // Looked up again because the object may have been destroyed during the wait.
    if (engine::SceneObject* shown = notice.get()) shown->setActive(false);
}

}  // namespace game

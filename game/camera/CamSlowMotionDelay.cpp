/*
 * Lowers the world's time scale, waits in real time and restores the normal scale, with one
 * routine at a time tracked by its id.
 */
#include "game/camera/CamSlowMotionDelay.h"

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/progress/GameSettings.h"

namespace game {

void CamSlowMotionDelay::StartSlowMotionDelay(float duration) {
    // Left running, the older routine would restore normal speed in the middle of the new slow
    // motion.
    if (running_ != 0) stopRoutine(running_);
    running_ = startRoutine(slowMotionRoutine(duration));
}

engine::Routine CamSlowMotionDelay::slowMotionRoutine(float duration) {
    world().time().setTimeScale(slowMotionTimeScale);
    co_await engine::waitRealSeconds(duration);
    world().time().setTimeScale(normalTimeScale());
    running_ = 0;
}

// A missing asset is remembered as 1 too, so the lookup happens once per component.
float CamSlowMotionDelay::normalTimeScale() {
    if (!normalTimeScale_) {
        const auto* settings = world().resources().load<GameSettings>(GameSettings::assetName);
        normalTimeScale_ = settings ? settings->timeScale : 1.0f;
    }
    return *normalTimeScale_;
}

}  // namespace game

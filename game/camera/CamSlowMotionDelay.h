#pragma once
// Slow motion for a span of real time: the global time scale drops to slowMotionTimeScale and afterwards goes
// back to the "GameSettings" asset's timeScale (1 without the asset). Measured in real time, so the slow
// motion lasts its duration whatever the scale; a new request cancels the running one and starts over.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

#include <optional>

namespace game {

class CamSlowMotionDelay : public engine::Component {
public:
    static constexpr std::string_view typeName = "CamSlowMotionDelay";
    static void describe(engine::TypeBuilder<CamSlowMotionDelay>& type) {
        type.field("slowMotionTimeScale", &CamSlowMotionDelay::slowMotionTimeScale)
            .operation("StartSlowMotionDelay", &CamSlowMotionDelay::StartSlowMotionDelay);
    }

    float slowMotionTimeScale = 0.2f;

    // Slows the game at once for `duration` real seconds, replacing any slow motion still running.
    void StartSlowMotionDelay(float duration);

private:
    engine::Routine slowMotionRoutine(float duration);
    // The time scale the game runs at outside slow motion.
    float normalTimeScale();

    engine::RoutineId running_ = 0;
    // The settings asset's time scale, read at the first slow motion: looking the asset up checks its file.
    std::optional<float> normalTimeScale_;
};

}  // namespace game

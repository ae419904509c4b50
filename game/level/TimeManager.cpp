#include "game/level/TimeManager.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/level/EnemyWaveSystem.h"

namespace game {

std::string TimeManager::formatTime(float seconds) {
    const int whole = static_cast<int>(seconds);
    const int minutes = whole / 60;
    const int rest = whole % 60;
    return (whole < 600 ? "0" : "") + std::to_string(minutes) + " : " + (rest < 10 ? "0" : "") +
           std::to_string(rest);
}

void TimeManager::start() {
    shownSeconds_ = -1;
    RemainingTime = 0.0f;
    IstimeStart = false;
}

void TimeManager::update() {
    if (!IstimeStart) return;
    if (TotalTime >= 1.0f) {
        // The frame's step was measured before the frame began: in the frame that lays the level out and
        // freezes it under the objective panel (or that pauses it) the step still holds the running time, and
        // counting it would start the countdown before the player has started the level.
        const engine::Time& time = world().time();
        TotalTime -= time.timeScale() == 0.0f ? 0.0f : time.deltaTime();
        RemainingTime = TotalTime;
        const int seconds = static_cast<int>(TotalTime);
        if (seconds >= 0 && seconds != shownSeconds_ && TimerText) {
            TimerText->text = formatTime(TotalTime);
            shownSeconds_ = seconds;
        }
    }
    if (TotalTime <= 1.0f) {
        TotalTime = 0.0f;
        EnemyWaveSystem* waves = EnemyWaveSystem::instance.get();
        if (!waves) return;
        if (waves->isbonuslevel)
            waves->obj1 = true;
        else if (waves->istimelimitlevel)
            waves->timefinish = true;
    }
}

}  // namespace game

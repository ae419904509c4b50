#pragma once
// The countdown of bonus and time-limit levels, shown in the HUD's time display. The wave system sets the time
// and starts it at its start-up; this component resets it when it starts, which is earlier (the HUD is there
// from the scene's start, the level layout is activated later). The countdown runs in game time, so a pause
// or the frozen level start holds it (from the very frame that freezes it), and it ends when less than a second is left: a bonus level is then won
// (the wave system's obj1), a time-limit level lost (timefinish).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

class TimeManager : public engine::Component {
public:
    static constexpr std::string_view typeName = "TimeManager";
    static void describe(engine::TypeBuilder<TimeManager>& type) { type.field("TimerText", &TimeManager::TimerText); }

    static inline float TotalTime = 0.0f;      // seconds left
    static inline bool IstimeStart = false;    // the countdown runs
    static inline float RemainingTime = 0.0f;  // TotalTime after the countdown's last step

    engine::Handle<engine::Text> TimerText;  // the countdown display

    // Minutes and seconds, each of at least two digits, "01 : 15" for 75 seconds and "100 : 00" for 6000;
    // a fraction of a second is dropped.
    static std::string formatTime(float seconds);

protected:
    void start() override;
    void update() override;

private:
    int shownSeconds_ = -1;  // the whole seconds on the display, so that it is rewritten only when they change
};

}  // namespace game

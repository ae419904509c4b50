#pragma once
// The shipped level scene "01_Game" for the tests of the level's end: a mode and a selection started, the
// objective panel passed, and helpers that read what the player is paid and shown, press controls as a
// player does, and hurt the live fighter to a share of the health the panel scores against.

#include "LevelTestWorld.h"

#include "engine/ui/Button.h"
#include "game/unit/HealthSystem.h"
#include "game/level/TriggerCheck.h"
#include "game/progress/CurrencyManager.h"

#include <string>

namespace game::testing {

class LevelEndScene : public ::testing::Test {
protected:
    static constexpr const char* Complete = "/Canvas/CompletePanel";
    static constexpr const char* Fail = "/Canvas/FailPanel";
    static constexpr const char* Revive = "/Canvas/RevivePanel";

    LevelEndScene() { TriggerCheck::counter = 0; }

    // Starts 01_Game in `mode` with `selection` and lets time run as the objective panel's control would.
    void start(int mode, const Selection& selection) {
        env.start("01_Game", mode, selection);
        ASSERT_EQ(env.loadError, "");
        env.run(0.1);
        env.manager().timeon();
        env.run(0.1);
        env.newClips();
        env.newAdCalls();
    }

    int coins() { return env.world.store().getInt("coins", -1); }
    std::string text(const std::string& path) const { return env.at(path).getComponent<engine::Text>()->text; }
    bool visible(const std::string& path) const { return env.at(path).activeInHierarchy(); }

    engine::SceneObject& fighter() const {
        if (!env.manager().instantiatedPlayer) throw std::runtime_error("no live fighter");
        return *env.manager().instantiatedPlayer;
    }
    // Leaves the live fighter with `share` of the manager's maxhealth.
    void setHealthShare(float share) {
        fighter().getComponent<HealthSystem>()->CurrentHp = env.manager().maxhealth * share;
    }

    // Presses and releases the element with the mouse, as a player would; fails when it cannot be pressed.
    void click(const std::string& path) {
        const engine::PressCheck check = ui.checkPressable(env.at(path));
        ASSERT_TRUE(check.pressable) << check.reason;
        env.world.input().pointer({0, engine::PointerPhase::Down, check.point});
        env.world.frame(LevelTestWorld::Frame);
        env.world.input().pointer({0, engine::PointerPhase::Up, check.point});
        env.world.frame(LevelTestWorld::Frame);
    }

    // Runs the completion sequence to the open panel: 2 s to the dance, 5 s to the panel.
    void winAndOpenPanel() {
        env.manager().beginlevelcomprocedure();
        env.run(7.05);
        ASSERT_TRUE(env.shown(Complete)) << env.log.dump();
    }

    LevelTestWorld env;
    engine::UiSystem ui{env.world};
};

}  // namespace game::testing

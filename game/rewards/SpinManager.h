#pragma once
// The spin screen: the free spin that comes back `TimeToOpen` milliseconds after the last one (or at once while
// "hasFreeSpin" is above 0), its countdown, and the paid spin. The last free spin is saved under
// "lastFreeSpinUsed" as the decimal count of 100 ns ticks of the device clock, flushed at once.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/rewards/SpinWheel.h"

#include <cstdint>

namespace game {

class SpinManager : public engine::Component {
public:
    static constexpr std::string_view typeName = "SpinManager";
    static void describe(engine::TypeBuilder<SpinManager>& type) {
        type.field("FreeSpinBtn", &SpinManager::FreeSpinBtn)
            .field("SpinBtn", &SpinManager::SpinBtn)
            .field("timeText", &SpinManager::timeText)
            .field("TimeToOpen", &SpinManager::TimeToOpen)
            .field("_spinPanel", &SpinManager::_spinPanel)
            .field("_spinWheel", &SpinManager::_spinWheel)
            .operation("UseFreeSpin", &SpinManager::UseFreeSpin)
            .operation("UsePaidSpin", &SpinManager::UsePaidSpin)
            .operation("OpenSpinPanel", &SpinManager::OpenSpinPanel)
            .operation("CloseSpinPanel", &SpinManager::CloseSpinPanel);
    }

    engine::Handle<engine::SceneObject> FreeSpinBtn;
    engine::Handle<engine::SceneObject> SpinBtn;
    engine::Handle<engine::Text> timeText;
    float TimeToOpen = 3.0f;  // milliseconds between free spins
    engine::Handle<engine::SceneObject> _spinPanel;
    engine::Handle<SpinWheel> _spinWheel;

    // Records the free spin (button hidden, "hasFreeSpin" 0, flushed) and spins for free.
    void UseFreeSpin();
    void UsePaidSpin();
    void OpenSpinPanel();
    void CloseSpinPanel();

protected:
    void start() override;
    void fixedUpdate() override;

private:
    bool freeSpinDue();
    void showFreeSpin(bool free);
    std::uint64_t nowTicks() const;
    void flushStore();

    std::uint64_t lastFreeSpinUsed = 0;
    bool isSpinPanelOpened = false;
};

}  // namespace game

#pragma once
// The monster level list; its unlock key is "Monlvlunlock", and its level number is separate from the
// destruction list's. See LevelList for the locks and the launch.

#include "engine/core/TypeBuilder.h"
#include "game/menu/LevelList.h"
#include "game/progress/Selections.h"

#include <vector>

namespace game {

class MonsterMode : public menu::LevelList, public selections::MonsterMode {
public:
    static constexpr std::string_view typeName = "MonsterMode";
    static void describe(engine::TypeBuilder<MonsterMode>& type) {
        type.field("DeslevelButtons", &MonsterMode::DeslevelButtons)
            .field("DesLockedImg", &MonsterMode::DesLockedImg)
            .operation("Select", &MonsterMode::Select);
    }

    std::vector<engine::Handle<engine::Button>> DeslevelButtons;         // in level order
    std::vector<engine::Handle<engine::SceneObject>> DesLockedImg;  // parallel to DeslevelButtons

    // DeslevelNumber := the level's number (from 1), then the level load.
    void Select(int _levelNumber) { selectLevel(_levelNumber); }

protected:
    const std::vector<engine::Handle<engine::Button>>& buttons() const override { return DeslevelButtons; }
    const std::vector<engine::Handle<engine::SceneObject>>& lockImages() const override { return DesLockedImg; }
    std::string unlockKey() const override;
    int& chosenLevel() override { return DeslevelNumber; }
};

}  // namespace game

#pragma once
// The adventure level list of a belt: its unlock key is "lvlunlock" followed by the belt chosen last
// (Beltselection.beltNum), so each belt's list, shown after its belt button, reads its own belt. See LevelList
// for the locks and the launch.

#include "engine/core/TypeBuilder.h"
#include "game/menu/LevelList.h"
#include "game/progress/Selections.h"

#include <vector>

namespace game {

class levelselection : public menu::LevelList, public selections::levelselection {
public:
    static constexpr std::string_view typeName = "levelselection";
    static void describe(engine::TypeBuilder<levelselection>& type) {
        type.field("levelButtons", &levelselection::levelButtons)
            .field("LockedImg", &levelselection::LockedImg)
            .operation("Select", &levelselection::Select);
    }

    std::vector<engine::Handle<engine::Button>> levelButtons;         // in level order
    std::vector<engine::Handle<engine::SceneObject>> LockedImg;  // parallel to levelButtons

    // levelNumber := the level's number (from 1), then the level load.
    void Select(int _levelNumber) { selectLevel(_levelNumber); }

protected:
    const std::vector<engine::Handle<engine::Button>>& buttons() const override { return levelButtons; }
    const std::vector<engine::Handle<engine::SceneObject>>& lockImages() const override { return LockedImg; }
    std::string unlockKey() const override;
    int& chosenLevel() override { return levelNumber; }
};

}  // namespace game

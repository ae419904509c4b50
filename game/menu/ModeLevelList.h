#pragma once
// What the destruction and the monster level lists share beyond LevelList: the same content fields, so one
// panel layout serves both, and the Select operation their buttons call. Each mode names its unlock key and its
// level number.

#include "engine/core/TypeBuilder.h"
#include "game/menu/LevelList.h"

#include <vector>

namespace game::menu {

class ModeLevelList : public LevelList {
public:
    static constexpr std::string_view typeName = "ModeLevelList";
    static void describe(engine::TypeBuilder<ModeLevelList>& type) {
        type.field("DeslevelButtons", &ModeLevelList::DeslevelButtons)
            .field("DesLockedImg", &ModeLevelList::DesLockedImg)
            .operation("Select", &ModeLevelList::Select);
    }

    std::vector<engine::Handle<engine::Button>> DeslevelButtons;    // in level order
    std::vector<engine::Handle<engine::SceneObject>> DesLockedImg;  // parallel to DeslevelButtons

    // DeslevelNumber := the level's number (from 1), then the level load.
    void Select(int _levelNumber) { selectLevel(_levelNumber); }

protected:
    const std::vector<engine::Handle<engine::Button>>& buttons() const override { return DeslevelButtons; }
    const std::vector<engine::Handle<engine::SceneObject>>& lockImages() const override { return DesLockedImg; }
};

}  // namespace game::menu

#pragma once
// The monster level list; its unlock key is "Monlvlunlock", and its level number is separate from the
// destruction list's. See LevelList for the locks and the launch.

#include "engine/core/TypeBuilder.h"
#include "game/menu/ModeLevelList.h"
#include "game/progress/Selections.h"

namespace game {

class MonsterMode : public menu::ModeLevelList, public selections::MonsterMode {
public:
    static constexpr std::string_view typeName = "MonsterMode";
    static void describe(engine::TypeBuilder<MonsterMode>& type) { type.inherit<menu::ModeLevelList>(); }

protected:
    std::string unlockKey() const override;
    int& chosenLevel() override { return DeslevelNumber; }
};

}  // namespace game

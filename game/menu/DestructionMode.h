#pragma once
// The destruction level list; its unlock key is "Deslvlunlock". See LevelList for the locks and the launch.

#include "engine/core/TypeBuilder.h"
#include "game/menu/ModeLevelList.h"
#include "game/progress/Selections.h"

namespace game {

class DestructionMode : public menu::ModeLevelList, public selections::DestructionMode {
public:
    static constexpr std::string_view typeName = "DestructionMode";
    static void describe(engine::TypeBuilder<DestructionMode>& type) { type.inherit<menu::ModeLevelList>(); }

protected:
    std::string unlockKey() const override;
    int& chosenLevel() override { return DeslevelNumber; }
};

}  // namespace game

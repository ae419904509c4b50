#pragma once
// The layout controller of the destruction mode object: it starts the chosen destruction level
// (`DestructionMode.DeslevelNumber`, from 1). See ModeLayout.

#include "engine/core/TypeBuilder.h"
#include "game/level/ModeLayout.h"
#include "game/progress/Selections.h"

namespace game {

class destructionmodeingame : public ModeLayout {
public:
    static constexpr std::string_view typeName = "destructionmodeingame";
    static void describe(engine::TypeBuilder<destructionmodeingame>& type) { type.inherit<ModeLayout>(); }

protected:
    int chosenLevel() const override { return selections::DestructionMode::DeslevelNumber; }
    std::string_view numberName() const override { return "destruction level number"; }
};

}  // namespace game

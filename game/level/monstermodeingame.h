#pragma once
// The layout controller of the monster mode object: it starts the chosen monster level
// (`MonsterMode.DeslevelNumber`, from 1). See ModeLayout.

#include "engine/core/TypeBuilder.h"
#include "game/level/ModeLayout.h"
#include "game/progress/Selections.h"

namespace game {

class monstermodeingame : public ModeLayout {
public:
    static constexpr std::string_view typeName = "monstermodeingame";
    static void describe(engine::TypeBuilder<monstermodeingame>& type) { type.inherit<ModeLayout>(); }

protected:
    int chosenLevel() const override { return selections::MonsterMode::DeslevelNumber; }
    std::string_view numberName() const override { return "monster level number"; }
};

}  // namespace game

#pragma once
// What the destruction and the monster mode objects share: when the object becomes active it activates a
// random environment, then the layout of the mode's chosen level (from 1), and asks the level manager to place
// the fighter. Each mode names the level number it reads.

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "game/level/LayoutStart.h"

#include <string_view>

namespace game {

class ModeLayout : public engine::Component {
public:
    static constexpr std::string_view typeName = "ModeLayout";
    static void describe(engine::TypeBuilder<ModeLayout>& type) {
        type.field("Levels", &ModeLayout::Levels).field("randomenviroment", &ModeLayout::randomenviroment);
    }

    // The mode's level layouts, element = level number - 1.
    SceneObjectList Levels;
    // The environments one of which is picked per level.
    SceneObjectList randomenviroment;

protected:
    void start() override;

    // The chosen level number, and its name in messages ("monster level number").
    virtual int chosenLevel() const = 0;
    virtual std::string_view numberName() const = 0;
};

}  // namespace game

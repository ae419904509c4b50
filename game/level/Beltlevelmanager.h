#pragma once
// The layout controller of one adventure belt. When its belt object becomes active it activates the layout of
// the chosen level (`levelselection.levelNumber`, from 1) and asks the level manager to place the fighter.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class Beltlevelmanager : public engine::Component {
public:
    static constexpr std::string_view typeName = "Beltlevelmanager";
    static void describe(engine::TypeBuilder<Beltlevelmanager>& type) {
        type.field("Levels", &Beltlevelmanager::Levels);
    }

    // The belt's level layouts, element = level number - 1.
    std::vector<engine::Handle<engine::SceneObject>> Levels;

protected:
    void start() override;
};

}  // namespace game

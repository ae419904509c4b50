#pragma once
// The layout controller of the destruction mode object. When that object becomes active it activates a
// random environment, then the layout of the chosen destruction level (`DestructionMode.DeslevelNumber`, from 1),
// and asks the level manager to place the fighter.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class destructionmodeingame : public engine::Component {
public:
    static constexpr std::string_view typeName = "destructionmodeingame";
    static void describe(engine::TypeBuilder<destructionmodeingame>& type) {
        type.field("Levels", &destructionmodeingame::Levels)
            .field("randomenviroment", &destructionmodeingame::randomenviroment);
    }

    // The destruction level layouts, element = level number - 1.
    std::vector<engine::Handle<engine::SceneObject>> Levels;
    // The environments one of which is picked per level.
    std::vector<engine::Handle<engine::SceneObject>> randomenviroment;

protected:
    void start() override;
};

}  // namespace game

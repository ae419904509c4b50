#pragma once
// The layout controller of the monster mode object. When that object becomes active it activates a
// random environment, then the layout of the chosen monster level (`MonsterMode.DeslevelNumber`, from 1),
// and asks the level manager to place the fighter.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class monstermodeingame : public engine::Component {
public:
    static constexpr std::string_view typeName = "monstermodeingame";
    static void describe(engine::TypeBuilder<monstermodeingame>& type) {
        type.field("Levels", &monstermodeingame::Levels)
            .field("randomenviroment", &monstermodeingame::randomenviroment);
    }

    // The monster level layouts, element = level number - 1.
    std::vector<engine::Handle<engine::SceneObject>> Levels;
    // The environments one of which is picked per level.
    std::vector<engine::Handle<engine::SceneObject>> randomenviroment;

protected:
    void start() override;
};

}  // namespace game

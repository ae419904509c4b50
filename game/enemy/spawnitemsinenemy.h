#pragma once
// What an enemy may leave behind when it dies: one of a few prototypes, by chance, thrown up into the air.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class spawnitemsinenemy : public engine::Component {
public:
    static constexpr std::string_view typeName = "spawnitemsinenemy";
    static void describe(engine::TypeBuilder<spawnitemsinenemy>& type) {
        type.field("Spawnitems", &spawnitemsinenemy::Spawnitems)
            .field("spawnChance", &spawnitemsinenemy::spawnChance)
            .operation("instantiateitems", &spawnitemsinenemy::instantiateitems);
    }

    // Upward speed of a drop as it appears.
    static constexpr float DropUpSpeed = 8.0f;

    std::vector<engine::Handle<engine::SceneObject>> Spawnitems;  // the possible drops
    float spawnChance = 100.0f;                                   // percent

    // With spawnChance percent: a copy of one drawn element of Spawnitems at this object, flying straight up.
    void instantiateitems();
};

}  // namespace game

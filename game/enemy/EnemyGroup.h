#pragma once
// A group of enemies fighting outside any wave: a practice corner, or a street fight set up by a script. Like a
// wave that starts, it deals the enemies' tactics shortly after it starts, and like the wave system it listens
// for destroyed units, so their destruction advances the level's progress and is counted here.

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class SceneObject;
}

namespace game {

class EnemyGroup : public engine::Component {
public:
    static constexpr std::string_view typeName = "EnemyGroup";
    static void describe(engine::TypeBuilder<EnemyGroup>& type) {
        type.field("tacticsDelay", &EnemyGroup::tacticsDelay)
            .field("unitsDestroyed", &EnemyGroup::unitsDestroyed)
            .operation("SetEnemyTactics", &EnemyGroup::SetEnemyTactics);
    }

    float tacticsDelay = 0.1f;  // game seconds from the start until the tactics are dealt
    int unitsDestroyed = 0;     // units announced destroyed while the group listened

    // Deals the registry's tactics: the first attackers engage, the others keep medium distance.
    void SetEnemyTactics();

protected:
    void onEnable() override;
    void onDisable() override;
    void start() override;

private:
    void onUnitDestroy(engine::SceneObject* unit);
};

}  // namespace game

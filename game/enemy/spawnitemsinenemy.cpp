/*
 * Drops a copy of one randomly drawn prototype at the enemy's place, after a roll against
 * spawnChance.
 */
#include "game/enemy/spawnitemsinenemy.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void spawnitemsinenemy::instantiateitems() {
    if (Spawnitems.empty()) return;
    // The draw runs from 0 to 99: a chance of 100 beats every draw, 0 beats none, and 30 wins on 0
    // to 29.
    if (!(spawnChance > static_cast<float>(world().random().range(0, 100)))) return;
    const auto& drawn = Spawnitems[static_cast<std::size_t>(world().random().range(0, static_cast<int>(Spawnitems.size())))];
    const engine::SceneObject* prototype = drawn.get();
    if (!prototype) return;  // an empty entry drops nothing
    engine::SceneObject& copy = world().instantiate(*prototype, transform().position(), prototype->transform().localRotation);
    if (auto* body = copy.getComponent<engine::Rigidbody>()) body->setVelocity({0.0f, DropUpSpeed, 0.0f});
}

}  // namespace game

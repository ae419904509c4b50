/*
 * Counts down a weapon's remaining uses and places its broken model. Nothing here acts on a count
 * of zero: the caller checks timesToUse and calls BreakWeapon while the hand copy still exists.
 */
#include "game/unit/Weapon.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

void Weapon::useWeapon() { timesToUse -= 1; }

void Weapon::onHitSomething() {
    // With 1 use left a hit leaves 0, and further hits keep it there.
    if (degenerateType == DEGENERATETYPE::DEGENERATEONHIT && timesToUse > 0) timesToUse -= 1;
}

void Weapon::BreakWeapon(engine::World& world) const {
    const engine::SceneObject* broken = WeaponEndState.get();
    if (!broken) return;
    const engine::SceneObject* hand = playerHandPrefab.get();
    if (!hand) {
        engine::log::warning("Weapon '" + weaponName + "' broke without a hand copy; its broken model is not shown");
        return;
    }
    world.instantiate(*broken, hand->transform().position(), broken->transform().localRotation);
}

}  // namespace game
